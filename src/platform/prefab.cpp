/*
 * Turns layout text into a checked tree of node specs and builds live node trees from it. Load
 * finds the file, parses its text and remembers the result; Instantiate then clones the stored
 * components into new nodes, so one parse serves many copies. Faults travel as PrefabError, which
 * the Try variants of loading turn into a null and a log line. The process-wide cache has two
 * layers: the lookup table holds bare pointers to prefabs that the table of parsed texts owns, so
 * an owned prefab may be replaced only while the lookup table has no entry for it.
 */
#include "platform/prefab.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prop_reader.h"
#include "platform/resources.h"

namespace vl {

using nlohmann::json;

// The base class is built first, so the message is put together before the strings are moved into
// the fields. "a.json", "/children/2" and "bad" give "a.json: /children/2: bad"; with an empty
// path the middle part is left out.
PrefabError::PrefabError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + reason),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      reason_(std::move(reason)) {}

namespace {

// Counts JSON levels, not nodes: at two levels for each nested node this allows about fifty
// generations.
constexpr int kMaxDepth = 100;

// Reads one file's tree, keeping the JSON path of where it is for messages.
class Parser {
  public:
    explicit Parser(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& reason) const {
        throw PrefabError(file_, path, reason);
    }

    // Walks the object's keys, recursing into children, and extends the path as it goes, so the
    // third child's first component is reported as "/children/2/components/0". A key that is not
    // listed here is a fault, so a new node property needs a branch of its own and a place in the
    // message at the end.
    Prefab::NodeSpec ParseNode(const json& j, const std::string& path) const {
        if (!j.is_object())
            Fail(path.empty() ? "/" : path, "expected a node object, got " + Short(j));
        Prefab::NodeSpec spec;
        for (auto& [key, v] : j.items()) {
            std::string at = path + "/" + key;
            if (key == "name") {
                if (!v.is_string() || v.get_ref<const std::string&>().empty())
                    Fail(at, "expected a non-empty name, got " + Short(v));
                spec.name = v.get<std::string>();
            } else if (key == "active") {
                if (!v.is_boolean()) Fail(at, "expected true or false, got " + Short(v));
                spec.active = v.get<bool>();
            } else if (key == "pos") {
                spec.pos = Vec(v, at, 0, "[x, y] or [x, y, z]");
            } else if (key == "size") {
                if (!IsNumbers(v, 2, 2)) Fail(at, "expected [width, height], got " + Short(v));
                spec.size = {v[0].get<float>(), v[1].get<float>()};
            } else if (key == "scale") {
                // A single number scales x and y and leaves z at 1: 2 becomes {2, 2, 1}.
                if (v.is_number())
                    spec.scale = {v.get<float>(), v.get<float>(), 1};
                else
                    spec.scale = Vec(v, at, 1, "[sx, sy], [sx, sy, sz] or a number");
            } else if (key == "rotation") {
                if (!v.is_number()) Fail(at, "expected degrees, got " + Short(v));
                spec.rotation = v.get<float>();
            } else if (key == "components") {
                if (!v.is_array()) Fail(at, "expected an array of components, got " + Short(v));
                for (size_t i = 0; i < v.size(); ++i)
                    spec.components.push_back(ParseComponent(v[i], at + "/" + std::to_string(i)));
            } else if (key == "children") {
                if (!v.is_array()) Fail(at, "expected an array of nodes, got " + Short(v));
                for (size_t i = 0; i < v.size(); ++i)
                    spec.children.push_back(ParseNode(v[i], at + "/" + std::to_string(i)));
            } else if (key == "comment") {
                // Notes for whoever edits the file.
            } else {
                Fail(at, "unknown node property \"" + key +
                             "\" (a node has name, active, pos, size, scale, rotation, components, "
                             "children, comment)");
            }
        }
        // Can be checked only after the loop, since a missing key never reaches a branch. A fault
        // in another property is therefore reported before a missing name.
        if (spec.name.empty()) Fail(path.empty() ? "/" : path, "a node needs a \"name\"");
        return spec;
    }

  private:
    // Checks each property against the registry entry's list before the component sees it, then
    // lets the component load its own values. The result is a model that Build clones; it is not
    // attached to a node itself.
    std::unique_ptr<Component> ParseComponent(const json& j, const std::string& path) const {
        if (!j.is_object()) Fail(path, "expected a component object, got " + Short(j));
        auto t = j.find("type");
        if (t == j.end() || !t->is_string()) Fail(path, "a component needs a \"type\" string");
        const std::string& type = t->get_ref<const std::string&>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        if (!entry) Fail(path, "unknown component type \"" + type + "\"");
        json props = json::object();
        for (auto& [key, v] : j.items()) {
            if (key == "type") continue;
            if (std::find(entry->props.begin(), entry->props.end(), key) == entry->props.end()) {
                std::string accepted;
                for (auto& p : entry->props) accepted += (accepted.empty() ? "" : ", ") + p;
                Fail(path + "/" + key,
                     "unknown property \"" + key + "\" of " + type +
                         (accepted.empty() ? " (it takes none)" : " (it takes " + accepted + ")"));
            }
            props[key] = v;
        }
        auto c = entry->create();
        // PropError must be caught before std::exception, its base, or the key would be lost. With
        // it, a bad "size" in "/components/0" is reported at "/components/0/size".
        try {
            c->Load(props);
        } catch (const PropError& e) {
            Fail(path + "/" + e.key(), e.what());
        } catch (const std::exception& e) {
            Fail(path, type + ": " + e.what());
        }
        return c;
    }

    static bool IsNumbers(const json& v, size_t lo, size_t hi) {
        if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
        return std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
    }

    // Takes two or three numbers; `z` fills in when the third is absent, 0 for a position and 1
    // for a scale.
    Vec3 Vec(const json& v, const std::string& at, float z, const char* shape) const {
        if (!IsNumbers(v, 2, 3)) Fail(at, std::string("expected ") + shape + ", got " + Short(v));
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
    }

    // Keeps messages readable: text of more than 60 bytes is cut to 57 and three dots, 60 again.
    static std::string Short(const json& v) {
        std::string s = v.dump();
        return s.size() > 60 ? s.substr(0, 57) + "..." : s;
    }

    std::string file_;
};

// Builds the node with its components first, then its children by recursion. Cloning leaves the
// spec untouched for the next copy.
std::unique_ptr<Node> Build(const Prefab::NodeSpec& spec) {
    auto n = std::make_unique<Node>(spec.name);
    n->SetLocalPosition(spec.pos);
    n->SetSize(spec.size);
    n->SetLocalScale(spec.scale);
    n->SetLocalEulerAngles({0, 0, spec.rotation});
    n->SetActive(spec.active);  // detached: no notifications yet
    for (auto& c : spec.components) n->AttachComponent(c->Clone());
    for (auto& ch : spec.children) n->AddChild(Build(ch));
    return n;
}

// The key of a layout, "root\npath", as a lookup sees it: compared in place,
// so that finding a layout already loaded builds no string.
struct Joined {
    // Only views, so it must not outlive the strings it was made from.
    std::string_view root, path;
};
// Compares the key with root, newline and path one after another, cutting each matched part off
// the key. It must order exactly as the joined string would, or lookups miss entries. Key "r\nab"
// against root "r" and path "abc": "r" and "\n" match, "ab" is left and is shorter than "abc", so
// the result is -1. A key with text left over at the end sorts after.
int Compare(std::string_view key, const Joined& j) {
    for (std::string_view part : {j.root, std::string_view("\n"), j.path}) {
        const std::size_t n = std::min(key.size(), part.size());
        if (int c = key.substr(0, n).compare(part.substr(0, n))) return c;
        if (key.size() < part.size()) return -1;
        key.remove_prefix(n);
    }
    return key.empty() ? 0 : 1;
}
// The transparent tag lets the map's find accept a Joined without building a std::string. In the
// last overload the arguments are swapped, so the sign is tested the other way round.
struct KeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
    bool operator()(std::string_view a, const Joined& b) const { return Compare(a, b) < 0; }
    bool operator()(const Joined& a, std::string_view b) const { return Compare(b, a) > 0; }
};

struct Cache {
    // What Load returns until ClearCache.
    std::map<std::string, const Prefab*, KeyLess> loaded;
    std::map<std::string, std::string, std::less<>> lastFault;  // key -> message logged
    // Every layout parsed, with the text it was parsed from; kept past
    // ClearCache, so that a file read again unchanged (a new game in the
    // same process, a test's next boot) is not parsed again.
    struct Parsed {
        std::string text;
        std::unique_ptr<Prefab> prefab;
    };
    std::map<std::string, Parsed, std::less<>> parsed;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
// The root is part of the key, so the same path under two roots gives two separate entries.
std::string KeyOf(std::string_view path) {
    return Resources::Root() + '\n' + std::string(path);
}

// Remembers only the latest message of each key. Faults A, A, B, A on one path log three lines:
// the repeat is dropped, but A counts as new again after B.
void LogOnce(std::string_view path, const std::string& message) {
    auto& faults = TheCache().lastFault;
    std::string key = KeyOf(path);
    auto it = faults.find(key);
    if (it != faults.end() && it->second == message) return;
    faults[key] = message;
    Log::Error(message);
}

}  // namespace

std::unique_ptr<Prefab> Prefab::Parse(std::string_view text, std::string file) {
    json j;
    try {
        // Nodes nest two JSON levels each; a layout is a dozen deep. The limit
        // keeps the parse, and the tree walk after it, from nesting without end.
        j = json::parse(text, [&](int depth, json::parse_event_t, json&) {
            // PrefabError is not a json::exception, so it passes the catch below and reaches the
            // caller as it is.
            if (depth > kMaxDepth)
                throw PrefabError(file, "", "nested deeper than " + std::to_string(kMaxDepth) +
                                                " levels");
            return true;
        });
    } catch (const json::exception& e) {
        // A syntax error, or a number too large for a double (1e400).
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (auto close = what.find("] ");
            what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what = what.substr(close + 2);
        throw PrefabError(file, "", what);
    }
    auto p = std::make_unique<Prefab>();
    // The parser gets a copy of the name, as the original is still to be moved into the prefab.
    p->root_ = Parser(file).ParseNode(j, "");
    p->file_ = std::move(file);
    return p;
}

// A hit returns without touching the disk. On any failure nothing enters the lookup table, so the
// next call tries the file again.
const Prefab& Prefab::Load(std::string_view path) {
    auto& cache = TheCache().loaded;
    if (auto it = cache.find(Joined{Resources::Root(), path}); it != cache.end()) return *it->second;
    std::string key = KeyOf(path);
    std::string full = Resources::FullPath(path);
    if (full.empty())
        throw PrefabError(std::string(path), "",
                          "no such layout file (looked for " + Resources::Root() + "/" +
                              std::string(path) + ".json)");
    auto text = Resources::ReadText(path);
    if (!text) throw PrefabError(std::string(path), "", "cannot read " + full);
    // The extension serves only to name the file in messages.
    std::string ext =
        full.size() >= 5 && full.compare(full.size() - 5, 5, ".json") == 0 ? ".json" : "";
    if (ext.empty() && full.size() >= 4 && full.compare(full.size() - 4, 4, ".txt") == 0)
        ext = ".txt";
    Cache::Parsed& parsed = TheCache().parsed[key];
    if (!parsed.prefab || parsed.text != *text) {
        // Dropped before the new parse, which may throw. The entry then holds no prefab, and the
        // next Load parses again even if the file has gone back to its old text. References to the
        // old prefab end here.
        parsed.prefab.reset();
        parsed.prefab = Parse(*text, std::string(path) + ext);
        parsed.text = std::move(*text);
    }
    cache.emplace(std::move(key), parsed.prefab.get());
    return *parsed.prefab;
}

// Only PrefabError becomes null; other exceptions pass through.
const Prefab* Prefab::TryLoad(std::string_view path) {
    try {
        return &Load(path);
    } catch (const PrefabError& e) {
        LogOnce(path, e.what());
        return nullptr;
    }
}

Node* Prefab::Instantiate(std::string_view path, Node* parent) {
    return Load(path).Instantiate(parent);
}

Node* Prefab::TryInstantiate(std::string_view path, Node* parent) {
    const Prefab* p = TryLoad(path);
    return p ? p->Instantiate(parent) : nullptr;
}

// The parsed texts stay, as they own the prefabs. Clearing the faults lets a message already
// logged appear again.
void Prefab::ClearCache() {
    TheCache().loaded.clear();
    TheCache().lastFault.clear();
}

Node* Prefab::Instantiate(Node* parent) const {
    if (!parent) throw PrefabError(file_, "", "instantiated without a parent");
    return parent->AddChild(Build(root_));
}

}  // namespace vl
