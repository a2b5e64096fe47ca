#pragma once
// The whole game as a value: constructing one applies what it takes from
// outside (see OutsideLinks), makes an engine and builds the game's scene in
// it with the given links (GameScene::Build); letting it go out of scope
// takes the scene down, then every singleton of the game (the UI manager
// and the links it owns, the save record, the player's settings, the
// tables, the ad manager), then puts the outside switches back. The app runs one; a test builds one per
// boot and needs to reset nothing by hand.
//
//   GameLinks links = GameScene::StandardLinks();
//   links.store = &store;
//   Game game(std::move(links));
//   game.engine().RunFor(1);

#include <memory>

#include "game/outside_links.h"
#include "ui/game_links.h"

namespace vl {
class Engine;
}

class Game {
  public:
    // A table the game cannot run with throws out of here (see GameMainSc),
    // with everything already taken down again.
    explicit Game(GameLinks links);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    vl::Engine& engine() { return *engine_; }

  private:
    void TearDown();

    OutsideLinks outside_;
    std::unique_ptr<vl::Engine> engine_;
};
