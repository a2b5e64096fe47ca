// CONTRACT stub: replaced by the run panel.
#include "run/map_panel.h"

void MapPanel::SetPause(bool value) {
    pause = value;
    if (!pause && waitToNext) {
        waitToNext = false;
        NextAtk();
    }
}

void MapPanel::NextAtk() {}
void MapPanel::SkillView(const std::string&, std::function<void()> call) {
    if (call) call();
}
void MapPanel::InitFloor() {}
