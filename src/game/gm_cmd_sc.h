#pragma once
// Developer console commands of the game: "save" writes the save record
// exactly as a pause does; "pause" and "resume" tell the scene the app went
// to the background and came back (the entry component saves on each, the
// ad manager hears them), as the window does when it is minimised and
// restored. The commands are registered when the component is created and
// removed again when the component that registered it goes away.

#include "platform/component.h"

class GmCmdSc : public vl::ComponentOf<GmCmdSc> {
  public:
    GmCmdSc() = default;
    GmCmdSc(const GmCmdSc& o) : vl::ComponentOf<GmCmdSc>(o) {}
    ~GmCmdSc() override;

    static void Save();

    void OnCreate() override;

  private:
    bool registered_ = false;
};
