#pragma once
// The one scene of the game, as the screens expect to find it:
//
//   Canvas            720 x 1280, the whole screen
//     UINormal        full-canvas layer for full screens and slide panels
//     Curtain         hides a full screen that opens while a dialog still closes
//     DialogUI        full-canvas layer for dialogs (after UINormal, so drawn above)
//     HintUI          the first-run hints, above everything
//
// Building it is the one place the game is wired: the scene components are
// registered with the layout loader, the UI pool is made, the UI manager is
// bound to the scene and given the links (GameLinks) the screens reach each
// other through, and the game's entry component starts the game.

#include "ui/game_links.h"

namespace vl {
class Engine;
class Node;
}  // namespace vl

class GameScene {
  public:
    // Builds the scene under the engine's root, wired with `links`, and
    // returns the canvas.
    static vl::Node* Build(vl::Engine& engine, GameLinks links);
    static vl::Node* Build(vl::Engine& engine) { return Build(engine, StandardLinks()); }

    // The links of the game as it is played: the start screen opens the run
    // (for the recorded run), the handbook and the diamond gift; a monster of
    // the run opens its detail; a discard asks in the message dialog, as does
    // the gift's failed grant; battle units answer to the run panel. Nothing
    // from outside is set.
    static GameLinks StandardLinks();
};
