#pragma once
// One-line show and hide operations on scene objects; each returns its
// argument so calls can be chained. A null node is passed through untouched.

namespace vl {
class Node;
}

class SomeExFun {
  public:
    // Activates the node.
    static vl::Node* Show(vl::Node* node);
    // Deactivates the node.
    static vl::Node* Hide(vl::Node* node);
    // Local scale (1, 1, 1).
    static vl::Node* ShowScale(vl::Node* node);
    // Local scale (0, 0, 0).
    static vl::Node* HideScale(vl::Node* node);
};
