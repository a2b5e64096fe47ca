/*
 * Hands out copies of layout templates and takes them back for reuse. The books are kept in node
 * ids rather than pointers, so a copy that died with its parent shows up as an id that no longer
 * resolves, and such ids are swept out before a spawn or despawn looks at the lists. Spawn and
 * Despawn move a copy's id between the spawned map and the waiting list of its template.
 */
#include "platform/pool.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/tween_manager.h"

namespace vl {

Pool::Pool(Engine& engine, std::string name, std::string folder)
    : engine_(engine), name_(std::move(name)), folder_(std::move(folder)) {}

// Looks the holder up by id each time and makes a new one when there is none yet or the old one
// was destroyed.
Node* Pool::Holder() {
    if (Node* h = Node::FromId(holder_)) return h;
    // Inactive first, so nothing is notified when copies move in.
    Node* h = Node::Create("[Pool " + name_ + "]", engine_.root());
    h->SetActive(false);
    h->SetAsFirstSibling();
    holder_ = h->id();
    return h;
}

void Pool::Prune() {
    // Copies die with their parent when it is destroyed.
    for (auto it = spawned_.begin(); it != spawned_.end();)
        it = Node::FromId(it->first) ? std::next(it) : spawned_.erase(it);
    for (auto& [t, ids] : free_)
        ids.erase(
            std::remove_if(ids.begin(), ids.end(), [](NodeId id) { return !Node::FromId(id); }),
            ids.end());
}

Node* Pool::Spawn(std::string_view templateName, Node* parent) {
    if (!parent) {
        Log::Error("Pool " + name_ + ": Spawn(\"" + std::string(templateName) +
                   "\") without a parent");
        return nullptr;
    }
    // Dead ids must go first: the reuse below takes the last waiting id and uses its node without
    // a null check.
    Prune();
    // Kept between spawns for its memory; nothing below needs it after the load.
    path_.assign(folder_).append("/").append(templateName);
    const Prefab* prefab = Prefab::TryLoad(path_);
    if (!prefab) {
        Log::Error("Pool " + name_ + ": no template \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    auto& waiting = free_[std::string(templateName)];
    Node* n = nullptr;
    if (!waiting.empty()) {
        n = Node::FromId(waiting.back());
        waiting.pop_back();
        // Moved and placed while still inactive, so that activation finds the copy where it
        // belongs.
        n->SetParent(parent, false);
        n->SetLocalPosition(prefab->root().pos);
        n->SetLocalScale(prefab->root().scale);
        n->SetActive(true);
    } else {
        // A template stored inactive comes out active like a reused copy.
        n = prefab->Instantiate(parent);
        if (!n->activeSelf()) n->SetActive(true);
    }
    spawned_[n->id()] = std::string(templateName);
    return n;
}

void Pool::Despawn(Node* node) {
    if (!node) return;
    Prune();
    auto it = spawned_.find(node->id());
    if (it == spawned_.end()) {
        // Tells a second despawn from a foreign node: a copy already waiting is left alone, a
        // foreign node is destroyed.
        for (auto& [t, ids] : free_)
            if (std::find(ids.begin(), ids.end(), node->id()) != ids.end()) {
                Log::Error("Pool " + name_ + ": \"" + node->name() + "\" was despawned twice");
                return;
            }
        Log::Error("Pool " + name_ + ": \"" + node->Path() +
                   "\" did not come from this pool; destroyed instead");
        Node::Destroy(node);
        return;
    }
    // Copied out because the erase destroys the string the iterator refers to.
    std::string templateName = it->second;
    spawned_.erase(it);
    engine_.tweens().KillTree(node);
    node->SetActive(false);
    if (Node* h = Holder()) {
        node->SetParent(h, false);
        free_[templateName].push_back(node->id());
    } else {
        Node::Destroy(node);
    }
}

// An id can outlive its node in the map until the next Prune, hence the second lookup.
bool Pool::IsSpawned(const Node* node) const {
    return node && spawned_.count(node->id()) && Node::FromId(node->id());
}

int Pool::FreeCount(std::string_view templateName) const {
    auto it = free_.find(templateName);
    if (it == free_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](NodeId id) { return Node::FromId(id) != nullptr; }));
}

}  // namespace vl
