#pragma once
// Base of scene components that publish themselves while active (DiamondSc).
//
// Ins is the component whose node was activated last, and becomes null as soon
// as such a component is deactivated. Nothing is ever created here: Ins stays
// null until a scene object carrying the component has been activated.
// A subclass that overrides OnActivate or OnDeactivate must call the base.

#include "platform/component.h"

template <class T>
class QSceneSingleton : public vl::ComponentOf<T> {
  public:
    inline static T* Ins = nullptr;

    void OnActivate() override { Ins = static_cast<T*>(this); }
    void OnDeactivate() override { Ins = nullptr; }
};
