#pragma once
// A scene node: a name, an owned list of children in sibling order (which is
// also the draw order), components, and a rectangle placed relative to the
// centre of its parent (canvas units, y up).
//
// Ownership: a parent owns its children. Everything else holds plain Node*
// to nodes that live as long as the app, or a NodeId (weak: Node::FromId
// answers null once the node is gone) for anything that may outlive its target.
//
// A node belongs to the engine whose scene its tree joined, and knows it from
// its parent: Node::Create under a scene node, AddChild of a detached tree
// and Clone all make the new nodes part of that engine (ids, tweens, starts,
// layouts). A tree built detached belongs to no engine until it joins one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/node_id.h"
#include "platform/node_registry.h"

namespace vl {

class Engine;

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Creates a new active child at the end of `parent`'s children.
    static Node* Create(std::string name, Node* parent);
    // Detaches the node at once (it is no longer found, drawn or tapped, and
    // every weak handle to it or its descendants dies), deactivating it first;
    // the memory is released at the end of the frame step, so a callback that
    // is still running on it finishes safely.
    static void Destroy(Node* node);
    // The live node with this id, or null.
    static Node* FromId(NodeId id) { return id.registry ? id.registry->Find(id) : nullptr; }

    // The null id while the node belongs to no engine.
    NodeId id() const { return id_; }
    // The engine whose scene this node joined, or null for a detached tree.
    Engine* engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // null when out of range
    // Direct child by name, or a slash-separated path ("BattleEndUI/EatBtn").
    // Inactive nodes are found too. Null when any step is missing.
    Node* Find(std::string_view path) const;
    // First descendant (depth first, pre-order) with this name.
    Node* FindDeep(std::string_view name) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the node under `newParent` (last sibling). With worldPositionStays
    // the world position and world scale are kept; otherwise the local ones.
    // Refused (see VL_CHECK) for the scene root, a node with no parent, a new
    // parent under the node itself, and a move out of the node's engine.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;  // true for itself too
    // "Canvas/UINormal/StartPanel" (names from the scene root, root excluded).
    std::string Path() const;
    // A deep copy (components included, run-time ones too) as the last child of `parent`.
    Node* Clone(Node* parent) const;
    // Makes a detached tree (built with `new Node`, Node::Create under a
    // detached parent and AttachComponent: a detached tree gets no
    // notifications) the last child of this node, in one step, so that each of
    // its components gets OnCreate once, after the whole tree exists, when it
    // is active in the hierarchy now. Used by layout files.
    Node* AddChild(std::unique_ptr<Node> child);

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- placement ---
    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) { localPos_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return euler_; }
    void SetLocalEulerAngles(Vec3 e) { euler_ = e; }
    // Size of the node's rectangle in its own (unscaled) units.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    // World position: the parent's world position plus the local position
    // scaled by the parent's world scale. Rotation does not move children.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    // The local scale times the parent's world scale (the order the scene's
    // walks multiply in, handing each child its parent's).
    Vec3 lossyScale() const;
    // The rectangle in canvas (world) units.
    Rect WorldRect() const;

    // --- components ---
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AttachComponent(std::make_unique<T>()));
    }
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first T on this node or a descendant, pre-order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit([&](const Node& n) {
            if (found) return false;
            if (!includeInactive && !n.activeInHierarchy()) return false;
            if ((found = n.GetComponent<T>())) return false;
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit([&](const Node& n) {
            if (!includeInactive && !n.activeInHierarchy()) return false;
            for (auto& c : n.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Graphics that catch taps (raycastTarget) on this node and its
    // descendants, active or not: a walk for tap targets skips a subtree
    // where this is 0.
    int tapTargets() const { return tapTargets_; }

    // Pre-order walk; `fn` returns false to skip a node's children.
    void Visit(const std::function<bool(const Node&)>& fn) const;

private:
    friend class Engine;
    friend class Graphic;  // tells its node when its raycastTarget flips
    void Adopt(std::unique_ptr<Node> child, int index);
    std::unique_ptr<Node> Release();
    void SendActivate();    // this subtree became active in the hierarchy
    void SendDeactivate();  // this subtree stopped being active in the hierarchy
    void Join(Engine* engine);  // this detached subtree becomes part of the engine's scene
    void Leave();               // ids of this subtree stop answering, layouts forget it
    void StructureChanged();
    // Adds to tapTargets of this node and every ancestor.
    void AddTapTargets(int delta);

    NodeId id_;
    Engine* engine_ = nullptr;
    bool isSceneRoot_ = false;  // set by the Engine on its root
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    Vec3 localPos_;
    Vec3 localScale_ = Vec3::One();
    Vec3 euler_;
    Vec2 size_ = {100, 100};
    int tapTargets_ = 0;
};

}  // namespace vl
