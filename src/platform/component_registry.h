#pragma once
// Creates components by type name, for layout files: {"type": "Image", ...}.
// The engine's widgets are registered on first use; the game registers its own
// classes the same way before it loads a layout that names them:
//
//     vl::ComponentRegistry::Register<StartPanel>("StartPanel");
//
// A class that reads properties in Load lists their names in a static member
// `static constexpr const char* kProps[] = {"color", ...};` (a class without
// it accepts none); the loader reports any other property as a typo.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/component.h"

namespace vl {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Entry {
        std::string name;
        Factory create;
        std::vector<std::string> props;  // accepted layout-file properties
        std::type_index type = typeid(void);
    };

    template <class T>
    static void Register(std::string name) {
        std::vector<std::string> props;
        if constexpr (requires { T::kProps; })
            for (const char* p : T::kProps) props.emplace_back(p);
        Register(Entry{std::move(name),
                       [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                       std::move(props), typeid(T)});
    }
    // Registering a name again replaces the entry (an error is logged when
    // another class takes a name that was already used).
    static void Register(Entry entry);

    // A new, unattached component of that type, or null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // The entry of that name, or null.
    static const Entry* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// Registers Image, Text, Button, Toggle, ToggleGroup, Slider, ScrollView, BeyondBox,
// VerticalLayout and GridLayout. The registry runs it on first use.
void RegisterEngineComponents();

}  // namespace vl
