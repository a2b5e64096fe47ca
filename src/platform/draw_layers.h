#pragma once
// What a renderer draws of a scene, bottom to top. The game's canvas is the
// root's first child; layers that cover the whole game (a video playing over
// it) are further children of the root, so they are drawn after the canvas
// and take the taps first, as the event system's raycast sees them.

#include <vector>

namespace vl {

class Node;

// The active children of `root` in order when it holds a "Canvas"; otherwise
// `root` alone (a subtree drawn on its own), when active.
std::vector<const Node*> TopLayers(const Node& root);

}  // namespace vl
