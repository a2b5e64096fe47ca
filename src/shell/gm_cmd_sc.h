#pragma once
// Developer console commands of the game: "save" writes the save record
// exactly as a pause does. The command is registered when the component is
// created and removed again when the component that registered it goes away.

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
