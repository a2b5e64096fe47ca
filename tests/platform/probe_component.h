#pragma once
// A component for layout-file tests: notes each notification with its tag and,
// at OnCreate, how much of its node's tree already existed.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/component_registry.h"
#include "platform/node.h"
#include "platform/prop_reader.h"
#include "platform/resources.h"

namespace vl::test {

struct Probe : ComponentOf<Probe> {
    static inline std::vector<std::string> events;
    std::string tag = "probe";

    static constexpr const char* kProps[] = {"tag"};
    void Load(const nlohmann::json& props) override { tag = PropReader::String(props, "tag", tag); }
    void OnCreate() override {
        events.push_back(tag + ":create children=" + std::to_string(node()->childCount()) +
                         " components=" + std::to_string(node()->components().size()));
    }
    void OnActivate() override { events.push_back(tag + ":activate"); }
    void OnDeactivate() override { events.push_back(tag + ":deactivate"); }
};

// Points the resources at tests/data/layouts and registers Probe.
struct LayoutDataScope {
    std::string oldRoot = Resources::Root();
    LayoutDataScope() {
        Resources::SetRoot(VORLUNE_TEST_DATA_DIR "/layouts");
        ComponentRegistry::Register<Probe>("Probe");
        Probe::events.clear();
    }
    ~LayoutDataScope() { Resources::SetRoot(oldRoot); }
};

}  // namespace vl::test
