#pragma once
// Base of the game's plain-object singletons (UIMgr, AdMgr, CfgMgr).
//
// Ins() creates the object on first use with its public parameterless
// constructor; Dispose() drops it, and the next Ins() builds a fresh one.
// Main thread only: there is no lock and no guard against a second instance.

#include <memory>

template <class T>
class QSingleton {
  public:
    static T& Ins() {
        if (!_ins) _ins = std::make_unique<T>();
        return *_ins;
    }
    static void Dispose() { _ins.reset(); }

  protected:
    QSingleton() = default;
    ~QSingleton() = default;

    inline static std::unique_ptr<T> _ins;
};
