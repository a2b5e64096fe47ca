#pragma once
// An engine's pools by name (Engine::pools()); they go with the engine.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pool.h"

namespace vl {

class Engine;

class PoolManager {
  public:
    explicit PoolManager(Engine& engine) : engine_(engine) {}
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // Creates the pool, or points an existing one of that name at `folder`
    // (the Pool object stays the same, so pointers to it remain good).
    Pool* Register(std::string name, std::string resourceFolder);
    // The pool of that name, or null.
    Pool* Get(std::string_view name) const;

  private:
    Engine& engine_;
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
};

}  // namespace vl
