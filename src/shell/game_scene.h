#pragma once
// The one scene of the game, as the screens expect to find it:
//
//   Canvas            720 x 1280, the whole screen
//     UINormal        full-canvas layer for full screens and slide panels
//     DialogUI        full-canvas layer for dialogs (after UINormal, so drawn above)

namespace vl {
class Engine;
class Node;
}  // namespace vl

class GameScene {
  public:
    // Builds the scene under the engine's root and returns the canvas.
    static vl::Node* Build(vl::Engine& engine);
};
