/*
 * Keeps one table from type name to factory, accepted properties and class. Each public call
 * passes through EnsureBuiltIns first, so the engine's own components are in place before a game
 * class is added or looked up. Create uses Find and runs the factory of the entry it gets.
 */
#include "platform/component_registry.h"

#include <algorithm>
#include <map>

#include "platform/animation_player.h"
#include "platform/beyond_box.h"
#include "platform/screen_fill.h"
#include "platform/button.h"
#include "platform/grid_layout.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/scroll_view.h"
#include "platform/slider.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/vertical_layout.h"

namespace vl {

namespace {
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table() {
    // Built on the first call, so a registration made while other statics are still being set up
    // finds a ready table.
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}

// The built-ins go in before the first look-up or registration, so that a game
// class may replace one of them by registering under its name.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    // Set before the call, not after: RegisterEngineComponents comes back here through Register
    // and would otherwise recurse without end.
    done = true;
    RegisterEngineComponents();
}
}  // namespace

void ComponentRegistry::Register(Entry entry) {
    EnsureBuiltIns();
    auto& t = Table();
    auto it = t.find(entry.name);
    if (it != t.end() && it->second.type != entry.type)
        Log::Error("ComponentRegistry: the type name \"" + entry.name +
                   "\" was already taken by another class");
    // The key is a string of its own because the entry, name included, is moved in the same call.
    std::string key = entry.name;
    t.insert_or_assign(std::move(key), std::move(entry));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const Entry* e = Find(name);
    return e ? e->create() : nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltIns();
    auto& t = Table();
    auto it = t.find(name);
    // Points into the map: adding other names leaves it valid, and registering this name again
    // overwrites the entry it points to.
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureBuiltIns();
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

void RegisterEngineComponents() {
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollView>("ScrollView");
    ComponentRegistry::Register<BeyondBox>("BeyondBox");
    ComponentRegistry::Register<ScreenFill>("ScreenFill");
    ComponentRegistry::Register<VerticalLayout>("VerticalLayout");
    ComponentRegistry::Register<GridLayout>("GridLayout");
    ComponentRegistry::Register<AnimationPlayer>("AnimationPlayer");
}

}  // namespace vl
