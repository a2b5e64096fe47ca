#pragma once
// A monster's view on a floor ("InMonsterPre" or "OutMonsterPre" of a floor
// view). It owns one monster unit for its whole life and rolls it again each
// time it is given a floor. It faces the hero from the right, so its lunge
// and knock-back go the other way; tapping it opens the monster's detail.

#include <functional>
#include <memory>
#include <string>

#include "battle/monster_unit.h"
#include "battleview/battle_sc.h"

class HeadStarSc;

class MonsterSc : public vl::ComponentOf<MonsterSc, BattleSc> {
  public:
    // Seconds of the fade when a monster leaves the floor.
    static constexpr float DISAPPEAR_TIME = 0.2f;

    // Opens the monster detail dialog for a monster table Id. Set by whoever
    // owns that dialog; while unset a tap only logs.

    MonsterSc() = default;
    MonsterSc(const MonsterSc& o) : vl::ComponentOf<MonsterSc, BattleSc>(o) {}

    std::shared_ptr<MonsterUnit> monsterUnit;
    HeadStarSc* starIco = nullptr;
    HeadStarSc* colorStarIco = nullptr;

    void OnCreate() override;
    void OnActivate() override;
    // The monster is set up by InitData, not at its first frame.
    void OnStart() override {}

    void onClk();
    // A fresh monster of floor `floorId`: the floor's row, a new roll, the view.
    void InitData(int floorId);
    // Shows the unit as it is now: figure, coloured name, HP, no star marks.
    void InitView();
    // The monster leaves the floor: a 0.2 s fade (at once when `soon`); the
    // marks and the HP bar go at once.
    void Disappear(bool soon = false);
    // Devoured: gone at once, and the current floor's save entry emptied.
    void BeEaten();
    void CleanBack() override;

    void ShowStarIco() override;
    void ShowColorStarIco() override;
    void ShowDrop() override;

    // The figure of a monster kind.
    static std::string SpriteOf(int monsterId) { return "monster_" + std::to_string(monsterId); }

  private:
    void hideStars();
};
