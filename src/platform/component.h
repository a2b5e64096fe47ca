#pragma once
// Base of everything that attaches to a scene node.
//
// Notifications, in the order the scene sends them (parent before children,
// components of one node in the order they were added):
//   OnCreate     once, the first time the node is active in the hierarchy
//                (or when the component is added to a node that already is)
//   OnActivate   every time the node becomes active in the hierarchy
//   OnDeactivate every time it stops being active in the hierarchy
//   OnStart      once, at the start of the first frame step after OnCreate
//   OnUpdate     every frame step while active, after OnStart
// A cloned component starts fresh: it gets its own OnCreate and OnStart.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace vl {

class Node;

class Component {
public:
    Component() = default;
    // Copies carry the data (and the kind), never the attachment or the
    // lifecycle state.
    Component(const Component& other) : kinds_(other.kinds_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* node() const { return node_; }

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // The app went to the background (true) or came back (false); the app quits.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // A copy of this component for a cloned node (see ComponentOf).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Reads the properties a layout file gives for this component. The default
    // accepts none; an unknown property is reported by the loader, not here.
    virtual void Load(const nlohmann::json& props);

    // Whether OnUpdate may do anything. The engine asks once, when the
    // component starts, and calls OnUpdate only on those that answer true, so
    // that a scene of components without one costs nothing per frame step.
    // ComponentOf answers from the class; anything else is assumed to have one.
    virtual bool HasUpdate() const { return true; }
    // Whether OnCreate, OnActivate or OnDeactivate may do anything: the
    // activation walk asks once and skips those that answer false, and knows
    // that nothing changed the tree while it only met such components.
    // ComponentOf answers from the class, like HasUpdate.
    virtual bool HasActivation() const { return true; }

    bool created() const { return created_; }
    bool started() const { return started_; }

    // What the walks over the whole scene (drawing, hit targets) ask of
    // every component, as bits the classes set in their constructors: a
    // bit test per component instead of a dynamic_cast.
    enum Kind : unsigned {
        kGraphic = 1u << 0,
        kImage = 1u << 1,
        kText = 1u << 2,
        kScrollView = 1u << 3,
        kBeyondBox = 1u << 4,
        kScreenFill = 1u << 5,
    };
    bool Is(Kind kind) const { return (kinds_ & kind) != 0; }

protected:
    unsigned kinds_ = 0;

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    signed char activation_ = -1;  // HasActivation() once asked; -1: not yet
    // HasActivation(), asked once: the activation walks pass by the rest.
    bool RunsActivationHooks() {
        if (activation_ < 0) activation_ = HasActivation() ? 1 : 0;
        return activation_ != 0;
    }
};

// CRTP helper: gives a component class its Clone() through its copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    // &T::OnUpdate names Component's own OnUpdate unless T or a class between
    // declares one. A class derived from T (with its own Clone) is not seen
    // here, so it is assumed to have one.
    bool HasUpdate() const override {
        if (typeid(*this) != typeid(T)) return true;
        return !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    }
    bool HasActivation() const override {
        if (typeid(*this) != typeid(T)) return true;
        using Hook = void (Component::*)();
        return !std::is_same_v<decltype(&T::OnCreate), Hook> ||
               !std::is_same_v<decltype(&T::OnActivate), Hook> ||
               !std::is_same_v<decltype(&T::OnDeactivate), Hook>;
    }
};

}  // namespace vl
