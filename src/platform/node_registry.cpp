/*
 * Issues and withdraws node ids: Add reuses the last freed slot or grows the table, and Remove
 * empties a slot but keeps its generation for the next Add to raise.
 */
#include "platform/node_registry.h"

#include <limits>

namespace vl {

namespace {

// Serial 0 is the null id: generations start at 1.
std::uint64_t SerialOf(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | slot;
}

}  // namespace

NodeId NodeRegistry::Add(Node* node) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    ++s.generation;
    s.node = node;
    ++live_;
    return NodeId{this, SerialOf(slot, s.generation)};
}

void NodeRegistry::Remove(NodeId id) {
    // A repeated Remove stops here, so a slot can't enter free_ twice or lower live_ twice.
    if (id.registry != this || !Find(id)) return;
    const auto slot = static_cast<std::uint32_t>(id.serial);
    Slot& s = slots_[slot];
    s.node = nullptr;
    --live_;
    if (s.generation != std::numeric_limits<std::uint32_t>::max()) free_.push_back(slot);
}

}  // namespace vl
