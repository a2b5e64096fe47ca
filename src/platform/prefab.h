#pragma once
// Layout files ("prefabs"): JSON node trees that are instantiated under a
// parent. The format is described in docs/layout-format.md; in short
//
//   {"name": "StartPanel", "active": true, "pos": [0, 0], "size": [720, 1280],
//    "components": [{"type": "Image", "color": "#223344"}, {"type": "StartPanel"}],
//    "children": [ ...nodes of the same shape... ]}
//
// A file is parsed and checked in full the first time it is loaded (every
// component type known, every property accepted and well formed) and kept
// for the rest of the run. A fault is a PrefabError whose message names the
// file and the JSON path of the fault:
//   Qorin/Prefab/UIPanel/X.json: /children/2/components/0: unknown component type "Imgae"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"

namespace vl {

class Node;

class PrefabError : public std::runtime_error {
  public:
    // `jsonPath` may be empty (a missing file, a syntax error).
    PrefabError(std::string file, std::string jsonPath, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_, jsonPath_, reason_;
};

class Prefab {
  public:
    struct NodeSpec {
        std::string name;
        bool active = true;
        Vec3 pos;
        Vec2 size = {100, 100};
        Vec3 scale = Vec3::One();
        float rotation = 0;  // degrees about z
        // Loaded once from the file; each instance gets clones.
        std::vector<std::unique_ptr<Component>> components;
        std::vector<NodeSpec> children;
    };

    // The layout at this resource path (no extension), parsed on first use and
    // cached. Throws PrefabError when it is missing or malformed.
    static const Prefab& Load(std::string_view path);
    // As Load, but null on failure; the message is logged once per fault.
    static const Prefab* TryLoad(std::string_view path);
    // Loads and instantiates under `parent`; throws PrefabError.
    static Node* Instantiate(std::string_view path, Node* parent);
    // As Instantiate, but null (and the message logged once) on failure.
    static Node* TryInstantiate(std::string_view path, Node* parent);
    // Parses layout text; `file` names it in error messages. Throws PrefabError.
    static std::unique_ptr<Prefab> Parse(std::string_view text, std::string file);
    // Forgets every cached layout (tests that rewrite files, a new root): the
    // next Load reads the file again. A text read before is not parsed again;
    // its earlier parse is used (and a Prefab returned before the ClearCache
    // stays valid until its file's text is found changed).
    static void ClearCache();

    // A new copy of the tree as the last child of `parent`. The copy is built
    // detached and attached in one step: when its root is stored active and
    // the parent is active, every component gets OnCreate exactly once, after
    // all components and children of the tree exist; otherwise at its first
    // activation.
    Node* Instantiate(Node* parent) const;

    const std::string& file() const { return file_; }
    const NodeSpec& root() const { return root_; }

  private:
    std::string file_;
    NodeSpec root_;
};

}  // namespace vl
