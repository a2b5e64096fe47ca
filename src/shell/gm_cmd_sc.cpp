/*
 * Keeps a "save" command in the developer console for as long as the component that registered it
 * lives.
 */
#include "shell/gm_cmd_sc.h"

#include "platform/console.h"
#include "shell/save_data.h"

GmCmdSc::~GmCmdSc() {
    // The copy constructor leaves registered_ false, so destroying a copy that was never created
    // does not remove the command.
    if (registered_) vl::Console::Unregister("save");
}

void GmCmdSc::Save() {
    SaveData::Ins().Save();
}

void GmCmdSc::OnCreate() {
    vl::Console::Register("save", "保存", [](const std::vector<std::string>&) { Save(); });
    registered_ = true;
}
