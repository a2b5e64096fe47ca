#pragma once
// A node's look as text, for scripts and the console: where it is, how big,
// how opaque, what colour, whether it answers taps. A tap reaches a node
// wherever it is drawn (even off-screen), so a script that wants to know
// where something stands reads these instead.
//
//   pos           local position "x,y" (canvas units, y up, from the parent's centre)
//   rect          world rectangle "x,y,w,h": centre and size in canvas units
//   scale         local scale "x,y"
//   alpha         alpha of the node's image or label, 0..1
//   color         colour of the node's image or label, "#RRGGBB" or "#RRGGBBAA"
//   interactable  "true" or "false", for a node that takes taps (button, toggle, cell)
//   active        "true" when the node is active in the hierarchy
// A node without an image or label has no alpha or colour, one that takes no
// taps no interactable.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

class Node;

class NodeProps {
  public:
    // The names above, in that order.
    static const std::vector<std::string>& Names();
    static bool Known(std::string_view prop);
    // The property's text, or nothing when this node has no such property.
    static std::optional<std::string> Read(const Node& node, std::string_view prop);
    // Whether `prop` of `node` reads `expected`: numbers each within
    // `tolerance`, colours channel by channel as their hex text, words
    // exactly. On a mismatch `why` says what was found.
    static bool Matches(const Node& node, std::string_view prop, std::string_view expected,
                        double tolerance, std::string& why);
};

}  // namespace vl
