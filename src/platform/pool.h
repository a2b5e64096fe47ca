#pragma once
// A named pool of scene objects made from layout templates (an engine's
// PoolManager holds its pools by name).
//
// A pool's templates are layout files in one resource folder ("BlackMask" is
// <folder>/BlackMask.json). Spawn hands out a despawned copy when one is free,
// else instantiates a new one; a copy's components get OnCreate once, when it
// is first made, and OnActivate / OnDeactivate at every spawn and despawn.
// Despawned copies wait, inactive, under a hidden holder node of the scene.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/node.h"

namespace vl {

class Engine;

class Pool {
  public:
    Pool(Engine& engine, std::string name, std::string folder);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    const std::string& name() const { return name_; }
    const std::string& folder() const { return folder_; }
    void SetFolder(std::string folder) { folder_ = std::move(folder); }

    // A copy of the template as the last child of `parent`, active, at the
    // template's local position (and scale). Null (and an error logged) when
    // the template cannot be loaded.
    Node* Spawn(std::string_view templateName, Node* parent);
    // Kills the tweens of the node and its subtree, deactivates it and keeps
    // it for the next Spawn of its template. A node that did not come from this
    // pool is an error: it is logged and the node destroyed.
    void Despawn(Node* node);

    // Whether the node is a copy of this pool that is out (spawned).
    bool IsSpawned(const Node* node) const;
    // Copies of the template waiting in the pool.
    int FreeCount(std::string_view templateName) const;

  private:
    Node* Holder();
    void Prune();

    Engine& engine_;
    std::string name_;
    std::string folder_;
    NodeId holder_;
    std::string path_;  // the template being spawned, as a resource path
    std::map<NodeId, std::string> spawned_;                         // node -> template
    std::map<std::string, std::vector<NodeId>, std::less<>> free_;  // template -> waiting copies
};

}  // namespace vl
