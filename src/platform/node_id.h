#pragma once
// A weak handle to a node: the registry of the engine whose scene holds it,
// and the node's serial number there. Node::FromId answers the live node or
// null; an id is never reused within its engine, so a handle kept past its
// node's end stays dead. A handle must not outlive its engine (as a Node*
// must not); everything that keeps one for later — tweens, timed calls,
// pools — belongs to that engine anyway.
//
// A node built detached (new Node, Node::Create under a detached parent) has
// the null id until its tree joins a scene.

#include <cstdint>
#include <functional>

namespace vl {

class NodeRegistry;

struct NodeId {
    NodeRegistry* registry = nullptr;
    std::uint64_t serial = 0;

    explicit operator bool() const { return serial != 0; }
    friend bool operator==(const NodeId&, const NodeId&) = default;
    friend bool operator<(const NodeId& a, const NodeId& b) {
        if (a.serial != b.serial) return a.serial < b.serial;
        return std::less<const NodeRegistry*>{}(a.registry, b.registry);
    }
};

}  // namespace vl

template <>
struct std::hash<vl::NodeId> {
    std::size_t operator()(const vl::NodeId& id) const noexcept {
        return std::hash<std::uint64_t>{}(id.serial) ^
               (std::hash<const void*>{}(id.registry) << 1);
    }
};
