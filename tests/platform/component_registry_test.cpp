/*
 * Checks that components can be created and looked up by name, first for the built-in widgets and
 * then for two classes defined here. Registering a class ties a name to both a way to create it
 * and its list of property names, and the tests look at the two separately.
 */
#include "platform/component_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/text.h"

using namespace vl;

namespace {

// The registry takes the property names from kProps; OtherGauge has none, so its list comes out
// empty.
struct Gauge : ComponentOf<Gauge> {
    static constexpr const char* kProps[] = {"max", "min"};
};
struct OtherGauge : ComponentOf<OtherGauge> {};

TEST(ComponentRegistry, KnowsTheWidgetsAndTheirProperties) {
    for (const char* name : {"Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider",
                             "ScrollView", "VerticalLayout", "GridLayout"}) {
        auto c = ComponentRegistry::Create(name);
        EXPECT_NE(c, nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<Text*>(ComponentRegistry::Create("Text").get()), nullptr);
    const auto* image = ComponentRegistry::Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_NE(std::find(image->props.begin(), image->props.end(), "sprite"), image->props.end());
    // An unknown name yields null, with no near match tried.
    EXPECT_EQ(ComponentRegistry::Create("Imgae"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("image"), nullptr);  // names are exact
}

TEST(ComponentRegistry, GameClassesRegisterTheSameWay) {
    Log::SetEcho(false);
    // Log lines outlive a test, so old ones are cleared before the checks on "already taken".
    Log::Clear();
    ComponentRegistry::Register<Gauge>("Gauge");
    EXPECT_NE(dynamic_cast<Gauge*>(ComponentRegistry::Create("Gauge").get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("Gauge")->props, (std::vector<std::string>{"max", "min"}));
    ComponentRegistry::Register<Gauge>("Gauge");  // again: harmless
    EXPECT_FALSE(Log::Contains("already taken"));
    ComponentRegistry::Register<OtherGauge>("Gauge");  // another class: a mistake worth a line
    EXPECT_TRUE(Log::Contains("\"Gauge\" was already taken"));
    // The later registration wins even though it is logged: both the created type and the property
    // list are now OtherGauge's.
    EXPECT_NE(dynamic_cast<OtherGauge*>(ComponentRegistry::Create("Gauge").get()), nullptr);
    EXPECT_TRUE(ComponentRegistry::Find("Gauge")->props.empty());
    Log::SetEcho(true);
}

}  // namespace
