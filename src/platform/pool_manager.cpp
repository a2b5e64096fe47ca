/*
 * Owns the pools by name and hands out plain pointers to them, which stay valid for as long as the
 * manager lives.
 */
#include "platform/pool_manager.h"

namespace vl {

Pool* PoolManager::Register(std::string name, std::string resourceFolder) {
    if (auto it = pools_.find(name); it != pools_.end()) {
        it->second->SetFolder(std::move(resourceFolder));
        return it->second.get();
    }
    // The name is copied here because it is still needed as the map key below.
    auto p = std::make_unique<Pool>(engine_, name, std::move(resourceFolder));
    Pool* raw = p.get();
    pools_.emplace(std::move(name), std::move(p));
    return raw;
}

Pool* PoolManager::Get(std::string_view name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? nullptr : it->second.get();
}

}  // namespace vl
