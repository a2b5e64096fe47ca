/*
 * Prints the fighters' current numbers to standard output when the "units" console command runs.
 * OnCreate registers a handler that calls the static UnitsText, which looks the run panel up in
 * the UI cache and reads both units through their views. The destructor removes the command again.
 */
#include "run/run_cmd_sc.h"

#include <iostream>
#include <sstream>

#include "battle/hero_unit.h"
#include "battle/monster_unit.h"
#include "battleview/hero_sc.h"
#include "battleview/monster_sc.h"
#include "config/hero_config.h"
#include "platform/console.h"
#include "run/map_panel.h"
#include "ui/ui_mgr.h"

namespace {

// Spells each name exactly as its enumerator, so the output can be matched against the code. The
// final "?" covers a value outside the enum.
const char* StatusName(MonsterStatus s) {
    switch (s) {
        case MonsterStatus::Alive: return "Alive";
        case MonsterStatus::Eeten: return "Eeten";
        case MonsterStatus::Dead: return "Dead";
        case MonsterStatus::BeEatenBefore: return "BeEatenBefore";
    }
    return "?";
}

// Each pair starts with a space and no line end is written, so the caller can put its own fields
// before and after these.
void Common(std::ostream& out, const BattleUnit& u) {
    out << " currHp=" << u.currHp << " hp=" << u.hp << " atkPoint=" << u.atkPoint
        << " defPoint=" << u.defPoint << " currAtkNum=" << u.currAtkNum;
}

}  // namespace

RunCmdSc::~RunCmdSc() {
    if (registered_) vl::Console::Unregister("units");
}

std::string RunCmdSc::UnitsText() {
    // Only a panel already made: asking for the numbers builds no run screen.
    auto it = UIMgr::Ins().uiCacheDics.find(MapPanel::kPanelName);
    auto* mp = it == UIMgr::Ins().uiCacheDics.end() ? nullptr : dynamic_cast<MapPanel*>(it->second);
    // Also covers a panel that exists but has no hero view or unit yet; everything below relies on
    // both.
    if (!mp || !mp->heroSc || !mp->heroSc->heroUnit) return "units: no run has been entered\n";
    std::ostringstream out;
    const HeroUnit& h = *mp->heroSc->heroUnit;
    out << "hero id=" << (h.heroConfig ? h.heroConfig->Id : 0)
        << " name=" << (h.heroConfig ? h.heroConfig->mName : std::string("?"));
    Common(out, h);
    out << " criticalRate=" << h.criticalRate << " dodgeRate=" << h.dodgeRate
        << " reboundRate=" << h.reboundRate << " suckBlookRate=" << h.suckBlookRate
        << " restoreHpRate=" << h.restoreHpRate << " goldAddRate=" << h.goldAddRate
        << " inBattle=" << (mp->inBattle() ? "true" : "false") << "\n";
    // The hero line is complete by now, so a run without a monster still gives two lines.
    if (mp->monsterSc && mp->monsterSc->monsterUnit) {
        const MonsterUnit& m = *mp->monsterSc->monsterUnit;
        out << "monster id=" << m.rMnsterId << " name=" << m.MnstrName();
        Common(out, m);
        out << " status=" << StatusName(m.currStatus) << "\n";
    } else {
        out << "monster none\n";
    }
    return out.str();
}

void RunCmdSc::OnCreate() {
    // The handler captures nothing, so it holds no pointer to this component.
    vl::Console::Register("units", "打印英雄与怪物的数值", [](const std::vector<std::string>&) {
        std::cout << UnitsText();
        // Pushes the text out at once, so a script reading through a pipe need not wait for the
        // buffer to fill.
        std::cout.flush();
    });
    registered_ = true;
}
