/*
 * Keeps a tree of nodes in which each parent owns its children, and tells components when their
 * node becomes active or inactive. Adopt and Release are the two ends of most tree changes: they
 * move ownership, the parent link and the tap-target counts together, and Adopt also joins the
 * engine and sends activation. Activation hooks are game code and may change the tree in the
 * middle of a walk, so the walks work on snapshots and look nodes up again by id once a hook has
 * run. Changes of shape are reported to the engine's registry through StructureChanged.
 */
#include "platform/node.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/check.h"
#include "platform/engine.h"
#include "platform/graphic.h"
#include "platform/layout.h"
#include "platform/node_registry.h"

namespace vl {

namespace {

// A copy of a node's components or children to walk while hooks change the
// originals. Nodes activated and deactivated by the dozen each fight mostly
// hold a handful of each, so a short list stays off the heap.
template <class T, std::size_t N = 8>
class Snapshot {
  public:
    template <class List, class Get>
    Snapshot(const List& list, Get get) : size_(list.size()) {
        T* out = inline_.data();
        if (size_ > N) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (std::size_t i = 0; i < size_; ++i) out[i] = get(list[i]);
    }
    const T* begin() const { return size_ > N ? heap_.data() : inline_.data(); }
    const T* end() const { return begin() + size_; }

  private:
    std::size_t size_;
    std::array<T, N> inline_{};
    std::vector<T> heap_;
};

// Activation hooks run on this thread so far. While it stands still no game
// code has run, so nothing a walk looked at can have changed.
thread_local std::uint64_t tActivationHooks = 0;

// What an activation walk asks before each step: has a hook that ran since
// the last look taken the node away (or, walking to activate, left it
// inactive)? Until a hook runs there is nothing to look up.
class HookWatch {
public:
    HookWatch(NodeId self, bool mustStayActive)
        : self_(self), mustStayActive_(mustStayActive), checked_(tActivationHooks) {}
    bool Gone() {
        if (tActivationHooks == checked_) return false;
        Node* me = Node::FromId(self_);
        if (!me || (mustStayActive_ && !me->activeInHierarchy())) return true;
        checked_ = tActivationHooks;
        return false;
    }

private:
    NodeId self_;
    bool mustStayActive_;
    std::uint64_t checked_;
};

// Still one of the node's components (a hook may have removed it).
bool Attached(const Node& n, const Component* c) {
    // Compares addresses only and never reads through c, which may already have been destroyed.
    return std::any_of(n.components().begin(), n.components().end(),
                       [c](auto& p) { return p.get() == c; });
}

// A child in a walk's snapshot: used as it is while no hook has run, found
// again by id after.
struct Kid {
    Node* node = nullptr;
    NodeId id;
};

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    if (engine_) engine_->nodes().Remove(id_);
    // Children first, so a component never outlives the nodes below it.
    children_.clear();
    // Layout keeps raw component pointers, so they are taken out of it before the components are
    // destroyed.
    if (engine_)
        for (auto& c : components_) engine_->layout().Untrack(c.get());
    components_.clear();
    StructureChanged();
}

void Node::Join(Engine* engine) {
    engine_ = engine;
    id_ = engine->nodes().Add(this);
    for (auto& c : components_) engine->layout().Track(c.get());
    for (auto& ch : children_) ch->Join(engine);
}

// Leaves engine_ set: Destroy reads it afterwards to hand the node to Bury, and the destructor
// goes through it again.
void Node::Leave() {
    if (!engine_) return;
    engine_->nodes().Remove(id_);
    for (auto& c : components_) engine_->layout().Untrack(c.get());
    for (auto& ch : children_) ch->Leave();
}

void Node::StructureChanged() {
    if (engine_) engine_->nodes().StructureChanged();
}

// tapTargets_ counts the tap-catching components of a node and of everything below it, so a change
// is added to the node and each ancestor. A whole subtree moves with one call, made on its new or
// old parent with the subtree's count.
void Node::AddTapTargets(int delta) {
    if (delta == 0) return;
    for (Node* n = this; n; n = n->parent_) n->tapTargets_ += delta;
}

namespace {
bool CatchesTaps(const Component& c) {
    return c.Is(Component::kGraphic) && static_cast<const Graphic&>(c).raycastTarget();
}
}  // namespace

Node* Node::Create(std::string name, Node* parent) {
    if (!VL_CHECK(parent, "Node::Create needs a parent: the scene owns every node")) return nullptr;
    auto n = std::make_unique<Node>(std::move(name));
    Node* raw = n.get();
    parent->Adopt(std::move(n), parent->childCount());
    return raw;
}

void Node::Destroy(Node* node) {
    if (!node) return;
    if (!node->parent_) {
        VL_CHECK(!node->isSceneRoot_, "Node::Destroy: the scene root cannot be destroyed");
        return;
    }
    // Asked before Release, since a node without a parent no longer reaches the scene root and
    // counts as inactive.
    bool wasActive = node->activeInHierarchy();
    auto owned = node->Release();
    if (!owned) return;
    // The hooks run while the subtree is still registered; Leave before this would take away the
    // ids that the walk looks up.
    if (wasActive) owned->SendDeactivate();
    owned->Leave();
    if (Engine* e = owned->engine_)
        e->Bury(std::move(owned));
    // A node of a detached tree is released here.
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Empty parts are skipped, so "a//b" finds what "a/b" finds and an empty path gives this node. At
// each step the first child of that name is taken with no turning back: if only a second "a" holds
// "b", "a/b" gives null.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Searches depth first below this node, which is not itself a candidate. Returning false from
// Visit only prunes one subtree, so the check of found is what cuts the remaining ones short.
Node* Node::FindDeep(std::string_view name) const {
    const Node* found = nullptr;
    for (auto& c : children_) {
        c->Visit([&](const Node& n) {
            if (found) return false;
            if (n.name_ == name) {
                found = &n;
                return false;
            }
            return true;
        });
        if (found) break;
    }
    return const_cast<Node*>(found);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// index is the place after the move: taking A from the front of A B C D to 2 gives B C A D.
// Out-of-range values are clamped to the ends. Only the owning pointer moves, so pointers to the
// node stay valid.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = siblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == index) return;
    StructureChanged();
    auto owned = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount() - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!VL_CHECK(newParent, "SetParent needs a parent: to take a node out of the scene, Destroy it"))
        return;
    if (newParent == parent_) {
        SetAsLastSibling();
        return;
    }
    if (!VL_CHECK(parent_, "SetParent: the node has no parent (the scene root, or a detached tree: give "
                           "a detached tree to AddChild)"))
        return;
    if (!VL_CHECK(!newParent->IsChildOf(this),
                  "SetParent: a node cannot move under itself or one of its own descendants"))
        return;
    if (!VL_CHECK(!engine_ || newParent->engine_ == engine_,
                  "SetParent: a node cannot leave its engine's scene for another scene or a detached "
                  "tree; Destroy it and build a new one there"))
        return;
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    auto owned = Release();
    if (!owned) return;
    newParent->children_.push_back(std::move(owned));
    parent_ = newParent;
    newParent->AddTapTargets(tapTargets_);
    // Happens when a part of a detached tree moves into the scene; its nodes need ids before
    // activation is sent.
    if (!engine_ && newParent->engine_) Join(newParent->engine_);
    StructureChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        // The local scale is chosen so that its product with the parent's is the old world scale:
        // world 3 under a parent of 2 gives 1.5. A parent scale of 0 cannot be undone, and the
        // local value becomes 0.
        Vec3 ps = newParent->lossyScale();
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) SendDeactivate();
    if (!wasActive && nowActive) SendActivate();
}

// Joins the names from below the scene root down to this node, in the form Find takes when called
// on that root; the root itself gives an empty string.
std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n && !n->isSceneRoot_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

namespace {
std::unique_ptr<Node> CloneTree(const Node& src) {
    auto n = std::make_unique<Node>(src.name());
    n->SetLocalPosition(src.localPosition());
    n->SetLocalScale(src.localScale());
    n->SetLocalEulerAngles(src.localEulerAngles());
    n->SetSize(src.size());
    return n;
}
}  // namespace

Node* Node::Clone(Node* parent) const {
    if (!VL_CHECK(parent, "Node::Clone needs a parent for the copy")) return nullptr;
    // Build the copy detached and inactive-free of notifications, then adopt it
    // in one step so the copy's components are notified exactly once.
    std::function<std::unique_ptr<Node>(const Node&)> copy = [&](const Node& src) {
        auto n = CloneTree(src);
        n->activeSelf_ = src.activeSelf_;
        for (auto& c : src.components_) {
            auto cc = c->Clone();
            cc->node_ = n.get();
            if (CatchesTaps(*cc)) ++n->tapTargets_;
            n->components_.push_back(std::move(cc));
        }
        for (auto& ch : src.children_) {
            auto cn = copy(*ch);
            cn->parent_ = n.get();
            n->tapTargets_ += cn->tapTargets_;
            n->children_.push_back(std::move(cn));
        }
        return n;
    };
    // parent may lie inside the tree being copied: the copy is complete before Adopt adds it, so
    // it does not copy itself.
    auto root = copy(*this);
    Node* raw = root.get();
    parent->Adopt(std::move(root), parent->childCount());
    return raw;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (!VL_CHECK(child && !child->parent_ && !child->isSceneRoot_,
                  "AddChild takes the root of a detached tree (built with new Node)"))
        return nullptr;
    Node* raw = child.get();
    Adopt(std::move(child), childCount());
    return raw;
}

bool Node::activeInHierarchy() const {
    const Node* n = this;
    for (; n; n = n->parent_) {
        if (!n->activeSelf_) return false;
        if (n->isSceneRoot_) return true;
    }
    return false;  // detached from the scene
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy() : isSceneRoot_;
    activeSelf_ = active;
    // For a node below an inactive one only the flag changes; the hooks run when that ancestor is
    // activated and its walk gets here.
    if (!parentActive) return;
    if (active)
        SendActivate();
    else
        SendDeactivate();
}

void Node::SendActivate() {
    // A hook may change the tree under us: walk a snapshot and, once game
    // code has run, find everything again by id and skip whatever is gone or
    // no longer active by the time we reach it. Callers send this to an
    // active node, so until a hook runs there is nothing to check.
    HookWatch watch(id_, true);
    // Kept apart from the watch, whose mark moves forward: a hook run at any time since the
    // snapshot may have removed a component further on.
    const std::uint64_t compsTaken = tActivationHooks;
    const Snapshot<Component*> comps(components_, [](auto& c) { return c.get(); });
    for (Component* c : comps) {
        if (watch.Gone()) return;
        if (tActivationHooks != compsTaken && !Attached(*this, c)) continue;
        const bool runs = c->RunsActivationHooks();
        if (!c->created_) {
            c->created_ = true;
            if (runs) {
                ++tActivationHooks;
                c->OnCreate();
                if (watch.Gone()) return;
            }
        }
        if (runs) {
            ++tActivationHooks;
            c->OnActivate();
        }
        // Also done for components that run no activation hooks. The flag keeps a node switched
        // off and on again before its start from queueing twice.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            if (engine_) engine_->QueueStart(c);
        }
    }
    const std::uint64_t kidsTaken = tActivationHooks;
    const Snapshot<Kid> kids(children_, [](auto& ch) { return Kid{ch.get(), ch->id_}; });
    for (const Kid& k : kids) {
        if (watch.Gone()) return;
        // The raw pointer may dangle after a hook, so the id is used from then on; the parent test
        // skips a child that has been moved elsewhere.
        Node* ch = tActivationHooks == kidsTaken ? k.node : FromId(k.id);
        if (ch && ch->parent_ == this && ch->activeSelf_) ch->SendActivate();
    }
}

void Node::SendDeactivate() {
    // Cannot insist on an active node: callers send this once the node has already ceased to be
    // active.
    HookWatch watch(id_, false);
    const std::uint64_t compsTaken = tActivationHooks;
    const Snapshot<Component*> comps(components_, [](auto& c) { return c.get(); });
    for (Component* c : comps) {
        if (watch.Gone()) return;
        if (tActivationHooks != compsTaken && !Attached(*this, c)) continue;
        if (!c->created_ || !c->RunsActivationHooks()) continue;
        ++tActivationHooks;
        c->OnDeactivate();
    }
    const std::uint64_t kidsTaken = tActivationHooks;
    const Snapshot<Kid> kids(children_, [](auto& ch) { return Kid{ch.get(), ch->id_}; });
    for (const Kid& k : kids) {
        if (watch.Gone()) return;
        Node* ch = tActivationHooks == kidsTaken ? k.node : FromId(k.id);
        if (ch && ch->parent_ == this && ch->activeSelf_) ch->SendDeactivate();
    }
}

// The order matters: the parent link and the engine's registration come before activation, so
// hooks find the node in place. Under a detached parent nothing is joined or activated.
void Node::Adopt(std::unique_ptr<Node> child, int index) {
    child->parent_ = this;
    Node* raw = child.get();
    index = std::clamp(index, 0, childCount());
    children_.insert(children_.begin() + index, std::move(child));
    AddTapTargets(raw->tapTargets_);
    if (engine_ && !raw->engine_) raw->Join(engine_);
    StructureChanged();
    if (raw->activeInHierarchy()) raw->SendActivate();
}

std::unique_ptr<Node> Node::Release() {
    // Callers check for a parent; a node missing from its parent's list is a
    // corrupt tree, which nothing may make worse.
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    if (!VL_CHECK(it != sib.end(), "Node: the node is missing from its parent's children")) return nullptr;
    auto owned = std::move(*it);
    sib.erase(it);
    // Walks up through parent_, so it comes before the link is cleared. engine_ is left as it is.
    parent_->AddTapTargets(-tapTargets_);
    parent_ = nullptr;
    StructureChanged();
    return owned;
}

Vec3 Node::lossyScale() const {
    return parent_ ? localScale_.Scaled(parent_->lossyScale()) : localScale_;
}

// Adds up offsets scaled by the parents; rotation plays no part. A node at 10 under a parent at 10
// with scale 2 stands at 30.
Vec3 Node::position() const {
    if (!parent_) return localPos_;
    return parent_->position() + localPos_.Scaled(parent_->lossyScale());
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPos_ = world;
        return;
    }
    Vec3 pp = parent_->position();
    Vec3 ps = parent_->lossyScale();
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    // The inverse of position(): world 30 under a parent at 10 with scale 2 gives 10. An axis with
    // zero scale gets 0.
    localPos_ = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

Rect Node::WorldRect() const {
    Vec3 p = position();
    Vec3 s = lossyScale();
    // A mirrored node has a negative scale; abs keeps the size positive: width 100 at scale -2
    // gives 200.
    return Rect{{p.x, p.y}, {size_.x * std::abs(s.x), size_.y * std::abs(s.y)}};
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (CatchesTaps(*raw)) AddTapTargets(1);
    if (engine_) engine_->layout().Track(raw);
    StructureChanged();
    if (activeInHierarchy()) {
        // OnCreate may destroy or deactivate the node, so it is looked up by id before its members
        // are used again. On an inactive node nothing runs here; SendActivate does it later.
        NodeId self = id_;
        raw->created_ = true;
        raw->OnCreate();
        if (FromId(self) && activeInHierarchy()) {
            raw->OnActivate();
            if (!raw->startQueued_) {
                raw->startQueued_ = true;
                if (engine_) engine_->QueueStart(raw);
            }
        }
    }
    return raw;
}

// Parents come before children, in sibling order. False skips the children of that node only. fn
// must not change children_, which is walked directly.
void Node::Visit(const std::function<bool(const Node&)>& fn) const {
    if (!fn(*this)) return;
    for (auto& c : children_) c->Visit(fn);
}

}  // namespace vl
