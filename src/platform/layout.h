#pragma once
// STUB: list layouts are being written; this is their contract with the engine.

namespace vl {

class Node;

class Layout {
public:
    // Applies every active layout component under `root` (once per frame step).
    static void ApplyAll(Node& root);
};

}  // namespace vl
