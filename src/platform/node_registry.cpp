#include "platform/node_registry.h"

namespace vl {

NodeId NodeRegistry::Add(Node* node) {
    NodeId id{this, nextSerial_++};
    nodes_[id.serial] = node;
    return id;
}

void NodeRegistry::Remove(NodeId id) {
    if (id.registry == this) nodes_.erase(id.serial);
}

Node* NodeRegistry::Find(NodeId id) const {
    if (id.registry != this) return nullptr;
    auto it = nodes_.find(id.serial);
    return it == nodes_.end() ? nullptr : it->second;
}

}  // namespace vl
