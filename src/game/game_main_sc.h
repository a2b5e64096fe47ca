#pragma once
// The scene's entry component: brings the save record and the tables up in a
// fixed order when the scene starts, and writes the save record whenever the
// app is paused, resumed or quit.
//
// A table the game cannot run with stops start-up: the ConfigError (already
// logged by CfgMgr) leaves OnCreate, and the app turns it into a message on
// stderr and a non-zero exit instead of showing a broken screen.

#include "platform/component.h"

class GameMainSc : public vl::ComponentOf<GameMainSc> {
  public:
    void OnCreate() override;
    void OnStart() override;
    // Pause and resume both save; which of the two it is does not matter.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};
