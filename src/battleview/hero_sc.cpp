/*
 * Ties the shared battle view to the hero unit and adds what the hero alone has: mana figures,
 * healing tips and the start of a floor's fight. OnCreate makes the unit, and InitData must follow
 * before name and figure can show.
 */
#include "battleview/hero_sc.h"

#include <cstdlib>

#include "battle/i_battle_ctrl.h"
#include "config/hero_config.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "shell/game_sound.h"

void HeroSc::OnCreate() {
    BattleSc::OnCreate();
    heroUnit = std::make_shared<HeroUnit>();
    // The base works through this plain pointer; heroUnit keeps the object alive.
    mBattleUnit = heroUnit.get();
}

void HeroSc::OnActivate() {
    BattleSc::OnActivate();
    atkMoveFront = HERO_ATK_MOVE;
}

float HeroSc::currMpRate() const {
    // The cast precedes the division: 3 of 4 gives 0.75. A maximum of 0 gives 0 instead of
    // dividing by zero.
    return heroUnit && heroUnit->mp != 0 ? static_cast<float>(heroUnit->currMp) / heroUnit->mp : 0.0f;
}

void HeroSc::InitData() {
    InitUnit();
    if (!heroUnit->heroConfig) return;
    if (mNameTxt) mNameTxt->SetText(heroUnit->heroConfig->mName);
    if (mBackIco) mBackIco->SetSprite(SpriteOf(heroUnit->heroConfig->Id));
    RestoreLook();
}

vl::Color HeroSc::DamageColor() const {
    static const vl::Color color = vl::Color::FromHtml("#FF5A4F").value_or(vl::Color::White());
    return color;
}

void HeroSc::addHpView(int num) {
    if (num > 0) GameSound::Play(Sfx::Heal);
    if (vl::Node* t = SpawnTip(ADD_HP_TIP)) {
        SetTipText(t, "+" + std::to_string(num));
        TipWordUpView(t);
    }
    UpdateView();
}

void HeroSc::changeMpView(int num) {
    vl::Node* t = SpawnTip(MP_NUM_POOL_NAME);
    if (!t) return;
    // The sign is written by hand and abs drops the number's own, so -3 shows as "-3", not "--3".
    SetTipText(t, (num > 0 ? "+" : "-") + std::to_string(std::abs(num)));
    t->SetLocalPosition(node()->localPosition());
    vl::Tween::LocalMoveY(t, t->localPosition().y + TIP_RISE, 1.5f)
        .SetCosmetic()
        .OnComplete([t] { ReturnToPool(t); });
}

void HeroSc::CleanBack() {
    BattleSc::CleanBack();
    vl::Tween::LocalMoveX(node(), originalX, 1.1f).OnComplete([this] {
        if (heroUnit->mBattleCtrl) heroUnit->mBattleCtrl->InitFloor();
    });
}
