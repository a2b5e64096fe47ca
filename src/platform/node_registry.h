#pragma once
// The nodes of one engine's scene by id, and a count of changes to the
// scene's shape. Each Engine holds one; a node is entered when its tree
// joins the scene and leaves when it is destroyed.

#include <cstdint>
#include <unordered_map>

#include "platform/node_id.h"

namespace vl {

class Node;

class NodeRegistry {
  public:
    NodeRegistry() = default;
    NodeRegistry(const NodeRegistry&) = delete;
    NodeRegistry& operator=(const NodeRegistry&) = delete;

    // Enters the node under a new id.
    NodeId Add(Node* node);
    void Remove(NodeId id);
    // The live node with this id, or null (also for an id of another registry).
    Node* Find(NodeId id) const;
    std::size_t size() const { return nodes_.size(); }

    // Counts every change to the shape of the scene (a node added, removed,
    // moved or reordered, a component attached), so that lists kept in tree
    // order know when to sort again.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

  private:
    std::unordered_map<std::uint64_t, Node*> nodes_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t structureVersion_ = 0;
};

}  // namespace vl
