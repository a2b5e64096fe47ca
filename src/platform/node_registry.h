#pragma once
// The nodes of one engine's scene by id, and a count of changes to the
// scene's shape. Each Engine holds one; a node is entered when its tree
// joins the scene and leaves when it is destroyed.
//
// Every tween, timed call and pass of the frame step turns ids back into
// nodes, so a look-up is an index into a table of slots: an id's serial
// carries its slot (low 32 bits) and the slot's generation (high 32 bits).
// A slot freed by a destroyed node is used again under the next generation,
// so the old ids stay dead; a slot whose generation would wrap is retired.

#include <cstdint>
#include <vector>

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
    Node* Find(NodeId id) const {
        if (id.registry != this) return nullptr;
        const auto slot = static_cast<std::uint32_t>(id.serial);
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == static_cast<std::uint32_t>(id.serial >> 32) ? s.node : nullptr;
    }
    std::size_t size() const { return live_; }

    // Counts every change to the shape of the scene (a node added, removed,
    // moved or reordered, a component attached), so that lists kept in tree
    // order know when to sort again.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

  private:
    struct Slot {
        Node* node = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint64_t structureVersion_ = 0;
};

}  // namespace vl
