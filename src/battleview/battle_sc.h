#pragma once
// The view of one combatant on the run screen: the figure that lunges and
// is knocked back, the floating numbers and the HP bar. HeroSc and MonsterSc
// derive from it; a unit (BattleUnit, HeroUnit, MonsterUnit) tells its view
// what happened through the virtual operations below and nothing else.
//
// The view drives the blow sequence of its unit. After AtkView():
//   1. 0.06 s of game time later (SomeUtils::WaitOneFrame): the unit's
//      AtkExe() then AfterAtkExe() (the opponent's BeAttack runs inside);
//   2. BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1 s (0.7 s) after AtkView:
//      AtkEndView() and then the unit's mBattleCtrl->NextAtk().
// After BeAtkView(type) of any type but ReboundAtk it plays the knock-back
// and, when that has ended, calls the unit's AtkEnd().
//
// Children the view expects: "Avator" (the moving figure; its first image is
// the picture, its child "NameTxt" the name) and "HpBar" (a BarParSc). The
// figure only ever moves by offsets from its rest place (0, 0, 0) and is put
// back there after every blow and knock-back, so cut-off tweens never add up.

#include <functional>
#include <string>
#include <vector>

#include "battle/be_atk_type.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "shell/game_sound.h"

class BattleUnit;
class BarParSc;

namespace vl {
class Image;
class Node;
class Text;
}  // namespace vl

class BattleSc : public vl::Component {
  public:
    // Pool templates of the number tips.
    static constexpr const char* NUM_TIP_P_NAME = "NumTip";
    static constexpr const char* CRITICAL_TIP_N = "CriticalAtkNum";
    static constexpr const char* DODGE_TIP_N = "DodgeTip";
    // The knock-back: a pause, then the glide back (seconds of game time).
    static constexpr float BE_ATK_BACK_TIME = 0.5f;
    static constexpr float BE_ATK_BACK_WAIT_TIME = 0.1f;
    // How far and how long a plain number tip rises.
    static constexpr float TIP_RISE = 40;
    static constexpr float TIP_RISE_TIME = 0.5f;
    // A tip starts at the view's place; its "Body" (the number) sits low on
    // the figure's body, as the template has it, and a little behind the
    // figure, so that even a critical at its highest and largest stays
    // under the name and the HP bar above the head.
    static constexpr float TIP_BEHIND = 2.5f;  // times the knock-back distance
    // The red of the struck figure's flash (its picture is multiplied by
    // it) and how long it takes to fade back.
    static constexpr vl::Color HIT_FLASH{1.0f, 0.42f, 0.38f, 1.0f};
    static constexpr float HIT_FLASH_TIME = 0.18f;
    // A beaten combatant waits greyed out (until it leaves or is revived).
    static constexpr vl::Color BEATEN{0.40f, 0.40f, 0.44f, 1.0f};
    static constexpr float BEATEN_NAME_ALPHA = 0.55f;

    BattleSc() = default;
    // A cloned view starts without a unit and finds its own children.
    BattleSc(const BattleSc& o) : vl::Component(o) {}

    // The unit shown. The derived view creates and owns it; this is a view of it.
    BattleUnit* mBattleUnit = nullptr;
    vl::Node* avatorTf = nullptr;
    // Knock-back and lunge distances in local x; the monster's are negative
    // because it faces the hero from the right.
    int beAtkMoveBack = 20;
    int atkMoveFront = 30;
    BarParSc* hpBarParSc = nullptr;
    vl::Text* mNameTxt = nullptr;
    float originalX = 0;
    vl::Image* mBackIco = nullptr;

    // The unit's currHp / hp (0 without a unit).
    float currHpRate() const;
    // Refills the unit's HP and refreshes the view (sweep, revive, descent).
    virtual void FullHp();

    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;

    virtual void BattleStart() {}
    virtual void InitUnit();

    // --- what every unit calls ---
    // The HP bar and text show the unit's current numbers.
    virtual void UpdateView();
    // The unit strikes: the lunge and the blow sequence above.
    virtual void AtkView();
    virtual void AtkBack();
    // The unit was hit; its currAtkNum holds the damage after defence.
    virtual void BeAtkView(BeAtkType type = BeAtkType::NormalAtk);
    // What a plain hit on this unit and its last blow sound like.
    virtual Sfx HurtSfx() const { return Sfx::Blow; }
    virtual Sfx KilledSfx() const { return Sfx::MonsterKilled; }
    virtual void BeAtkAvatorView();
    // The unit's knock-back has ended with 0 HP: the figure greys out. It
    // changes how the figure looks and nothing else.
    virtual void DieView();
    // The blow or knock-back is over: put the figure back at rest.
    virtual void AtkEndView();
    virtual void CleanBack() {}

    // --- what the hero calls ---
    // A heal of `num` (shown even when 0 or when HP was already full).
    virtual void addHpView(int /*num*/) {}

    // --- what the monster calls ---
    // Devouring this monster would raise a held monster's star.
    virtual void ShowStarIco() {}
    // This is the star-giving monster and no held monster of its kind can rise.
    virtual void ShowColorStarIco() {}
    // The monster fell outside sweep mode: the floor's drop pays out (DropItemSc::Show).
    virtual void ShowDrop() {}

    // The colour of the damage numbers on this view: the hero shows damage
    // taken, a monster the damage the hero deals.
    virtual vl::Color DamageColor() const;
    // Puts a number tip at this view's place, its number behind the figure.
    void PlaceTip(vl::Node* t) const;
    // Where the figure stands in local x (0 at rest). The HP bar and the
    // star marks above the head go with it, so a lunge or a knock-back
    // never tears the bar away from the name.
    void SetFigureX(float x);
    float FigureX() const;

  protected:
    // The figure in its own colours, not flashed or greyed (alpha kept).
    void RestoreLook();
    void hitFlash();
    // What a blow's timed calls belong to: the controller's fight scope, or
    // this view when the controller keeps none.
    const vl::Node* blowOwner() const;
    void normalBeAtkView();
    void criticalBeAtkView();
    void dodgeBeAtkView();
    // Puts `t` at this view's place, lets it rise and returns it to the pool.
    void TipWordUpView(vl::Node* t);
    // A tip from the UI pool under the dialog layer, or null (and a log line).
    static vl::Node* SpawnTip(const char* templateName);
    // Sets the number of a tip: its "Txt" label and the "Shadow" under it.
    // Answers the "Txt" label, or null.
    static vl::Text* SetTipText(vl::Node* tip, const std::string& text);
    static void ReturnToPool(vl::Node* n);

  private:
    // The nodes that go with the figure and their rest places.
    struct Rider {
        vl::Node* node;
        vl::Vec3 rest;
    };
    std::vector<Rider> riders_;
};
