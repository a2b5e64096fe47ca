#include "game/gm_cmd_sc.h"

#include "platform/console.h"
#include "platform/engine.h"
#include "shell/save_data.h"

GmCmdSc::~GmCmdSc() {
    if (!registered_) return;
    for (const char* name : {"save", "pause", "resume"}) vl::Console::Unregister(name);
}

void GmCmdSc::Save() {
    SaveData::Ins().Save();
}

void GmCmdSc::OnCreate() {
    vl::Console::Register("save", "保存", [](const std::vector<std::string>&) { Save(); });
    // What minimising the window and coming back do, for a headless script.
    // The commands go with this component, and the component with its engine.
    vl::Engine* e = node()->engine();
    vl::Console::Register("pause", "暂停（如同切到后台）", [e](const std::vector<std::string>&) {
        if (e) e->SendApplicationPause(true);
    });
    vl::Console::Register("resume", "恢复（如同回到前台）", [e](const std::vector<std::string>&) {
        if (e) e->SendApplicationPause(false);
    });
    registered_ = true;
}
