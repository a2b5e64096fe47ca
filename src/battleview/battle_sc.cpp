/*
 * Animates one combatant and paces its blows with timed calls and tweens. AtkView() lunges the
 * figure, then AtkBack() queues two calls: the first makes the unit strike, the second puts the
 * figure back and asks the controller for the next attack. On the struck side BeAtkView() picks
 * the flash, shake, sound, number tip and knock-back, and the end of the knock-back goes to the
 * unit as AtkEnd(). OnActivate() has to find the child nodes first; where one is missing, the
 * steps that need it are skipped. Tips are borrowed from the UI pool and go back when their
 * animation completes.
 */
#include "battleview/battle_sc.h"

#include <string>

#include "battle/battle_unit.h"
#include "battle/i_battle_ctrl.h"
#include "battleview/bar_par_sc.h"
#include "battleview/fight_shake.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/pool.h"
#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

float BattleSc::currHpRate() const {
    return mBattleUnit ? mBattleUnit->currHpRate() : 0.0f;
}

void BattleSc::FullHp() {
    if (!mBattleUnit) return;
    // HP is refilled before UpdateView() so that the bar shows the new value; RestoreLook() undoes
    // the grey of DieView().
    mBattleUnit->currHp = mBattleUnit->hp;
    RestoreLook();
    UpdateView();
}

void BattleSc::OnCreate() {
    beAtkMoveBack = 20;
    atkMoveFront = 30;
}

void BattleSc::OnActivate() {
    avatorTf = node()->Find("Avator");
    vl::Node* bar = node()->Find("HpBar");
    hpBarParSc = bar ? bar->GetComponent<BarParSc>() : nullptr;
    vl::Node* name = avatorTf ? avatorTf->Find("NameTxt") : nullptr;
    mNameTxt = name ? name->GetComponent<vl::Text>() : nullptr;
    originalX = node()->localPosition().x;
    mBackIco = avatorTf ? avatorTf->GetComponentInChildren<vl::Image>(true) : nullptr;
    // Read once: later the figure may be caught mid-lunge by a deactivation.
    if (riders_.empty() && avatorTf)
        for (int i = 0; i < node()->childCount(); ++i)
            if (vl::Node* c = node()->child(i); c != avatorTf) riders_.push_back({c, c->localPosition()});
}

void BattleSc::SetFigureX(float x) {
    if (!avatorTf) return;
    vl::Vec3 p = avatorTf->localPosition();
    p.x = x;
    avatorTf->SetLocalPosition(p);
    // Riders are placed from their stored rest position, not moved by a difference, so repeated
    // calls cannot drift. A rider resting at x 8 stands at -12 when the figure is at -20.
    for (const Rider& r : riders_) r.node->SetLocalPosition({r.rest.x + x, r.rest.y, r.rest.z});
}

float BattleSc::FigureX() const {
    return avatorTf ? avatorTf->localPosition().x : 0.0f;
}

void BattleSc::PlaceTip(vl::Node* t) const {
    t->SetPosition(node()->position());
    if (vl::Node* body = t->Find("Body")) {
        vl::Vec3 p = body->localPosition();
        // A knock-back distance of 20 puts the number at -50; a negative distance of -20 puts it
        // at +50, which is behind a figure facing the other way.
        p.x = -TIP_BEHIND * static_cast<float>(beAtkMoveBack);
        body->SetLocalPosition(p);
    }
}

vl::Color BattleSc::DamageColor() const {
    // Parsed once, on the first call; white stands in if the text cannot be read as a colour.
    static const vl::Color color = vl::Color::FromHtml("#FFF1D0").value_or(vl::Color::White());
    return color;
}

void BattleSc::RestoreLook() {
    if (mBackIco) {
        // A fade still running would go on writing its own colours over the one set here.
        vl::Tween::KillTweensOf(mBackIco->node());
        mBackIco->SetColor({1, 1, 1, mBackIco->color().a});
    }
    // A name with alpha 0 was hidden on purpose elsewhere and stays hidden.
    if (mNameTxt && mNameTxt->alpha() > 0) mNameTxt->SetAlpha(1);
}

void BattleSc::hitFlash() {
    if (!mBackIco) return;
    // A second hit during the fade starts the flash afresh instead of leaving two tweens on one
    // picture. The alpha read below is used at both ends, so the flash does not change
    // transparency.
    vl::Tween::KillTweensOf(mBackIco->node());
    const float a = mBackIco->color().a;
    mBackIco->SetColor({HIT_FLASH.r, HIT_FLASH.g, HIT_FLASH.b, a});
    vl::Tween::ColorTo(mBackIco, {1, 1, 1, a}, HIT_FLASH_TIME).SetCosmetic();
}

void BattleSc::DieView() {
    if (mBackIco) {
        vl::Tween::KillTweensOf(mBackIco->node());
        mBackIco->SetColor({BEATEN.r, BEATEN.g, BEATEN.b, mBackIco->color().a});
    }
    // The alpha is only ever lowered here, so a name that is already fainter or hidden does not
    // reappear.
    if (mNameTxt && mNameTxt->alpha() > BEATEN_NAME_ALPHA) mNameTxt->SetAlpha(BEATEN_NAME_ALPHA);
}

void BattleSc::OnStart() {
    if (mBattleUnit) mBattleUnit->Init(this);
}

void BattleSc::InitUnit() {
    if (mBattleUnit) mBattleUnit->Init(this);
}

void BattleSc::UpdateView() {
    if (hpBarParSc && mBattleUnit) hpBarParSc->UpdateView(*mBattleUnit);
}

void BattleSc::AtkView() {
    // The lunge is an offset that the first call in AtkBack() takes off again, so atkMoveFront
    // must not change in between.
    SetFigureX(FigureX() + static_cast<float>(atkMoveFront));
    AtkBack();
}

const vl::Node* BattleSc::blowOwner() const {
    const IBattleCtrl* ctrl = mBattleUnit ? mBattleUnit->mBattleCtrl : nullptr;
    const vl::Node* fight = ctrl ? ctrl->fightScope() : nullptr;
    return fight ? fight : node();
}

void BattleSc::AtkBack() {
    // The blow belongs to the fight: a fight that ends or a run that is left
    // takes it along, so it never lands in a run that no longer exists, nor
    // strikes in the fight of a run entered since.
    SomeUtils::WaitOneFrame(blowOwner(), [this] {
        if (!mBattleUnit) return;
        mBattleUnit->AtkExe();
        mBattleUnit->AfterAtkExe();
        SetFigureX(FigureX() - static_cast<float>(atkMoveFront));
    });
    // Both waits start at the same moment. The blow lands at about 0.06 s and the knock-back takes
    // 0.1 + 0.5 s, ending near 0.66 s, just before this call at 0.7 s.
    SomeUtils::WaitTimeCall(blowOwner(), BE_ATK_BACK_TIME + BE_ATK_BACK_WAIT_TIME + 0.1f, [this] {
        AtkEndView();
        // Comes last because the controller may start another attack at once, and the figure must
        // already be at rest by then.
        if (mBattleUnit && mBattleUnit->mBattleCtrl) mBattleUnit->mBattleCtrl->NextAtk();
    });
}

void BattleSc::BeAtkView(BeAtkType type) {
    if (type != BeAtkType::DodgeAtk) hitFlash();
    // A critical or a kill shakes the fight, where the game has a shake.
    if (const auto& shake = UIMgr::Ins().links().heavyBlow; shake && mBattleUnit) {
        // The kill is tested first, so a critical that kills shakes once, with the kill amplitude.
        // A dodge does not shake, whatever the HP.
        if (mBattleUnit->currHp <= 0 && type != BeAtkType::DodgeAtk)
            shake(FightShake::KILL_AMPLITUDE);
        else if (type == BeAtkType::CriticalAtk)
            shake(FightShake::CRITICAL_AMPLITUDE);
    }
    switch (type) {
        case BeAtkType::NormalAtk: GameSound::Play(HurtSfx()); break;
        case BeAtkType::CriticalAtk: GameSound::Play(Sfx::Critical); break;
        case BeAtkType::ReboundAtk: GameSound::Play(Sfx::Rebound); break;
        case BeAtkType::DodgeAtk: GameSound::Play(Sfx::Dodge); break;
    }
    // Plays on top of the hit sound above, so a killing blow is heard as both.
    if (type != BeAtkType::DodgeAtk && mBattleUnit && mBattleUnit->currHp <= 0)
        GameSound::Play(KilledSfx());
    switch (type) {
        case BeAtkType::NormalAtk:
            normalBeAtkView();
            BeAtkAvatorView();
            break;
        case BeAtkType::CriticalAtk:
            criticalBeAtkView();
            BeAtkAvatorView();
            break;
        case BeAtkType::ReboundAtk:
            normalBeAtkView();
            break;
        case BeAtkType::DodgeAtk:
            dodgeBeAtkView();
            break;
    }
}

void BattleSc::normalBeAtkView() {
    vl::Node* t = SpawnTip(NUM_TIP_P_NAME);
    if (!t) return;
    // The number is the unit's currAtkNum, which must be set before the view is told of the hit.
    if (vl::Text* label = SetTipText(t, "-" + std::to_string(mBattleUnit ? mBattleUnit->currAtkNum : 0)))
        label->SetColor(DamageColor());
    TipWordUpView(t);
}

void BattleSc::TipWordUpView(vl::Node* t) {
    // The tip has to be placed before its height is read below, since the rise is counted from
    // there: a tip at y 10 ends at 50.
    PlaceTip(t);
    vl::Tween::LocalMoveY(t, t->localPosition().y + TIP_RISE, TIP_RISE_TIME)
        .SetCosmetic()
        .OnComplete([t] { ReturnToPool(t); });
}

void BattleSc::criticalBeAtkView() {
    vl::Node* t = SpawnTip(CRITICAL_TIP_N);
    if (!t) return;
    // The sequence below leaves a tip at 1.5 times its size when it goes back to the pool, so a
    // reused one has to be reset.
    t->SetLocalScale(vl::Vec3::One());
    SetTipText(t, "-" + std::to_string(mBattleUnit ? mBattleUnit->currAtkNum : 0));
    PlaceTip(t);
    // The upper end is not drawn, so the rise is 70 to 89.
    const int h = vl::Random::Range(70, 90);
    // The engine eases the steps of a sequence, not the sequence as a whole:
    // each step bounces at its end instead.
    vl::Sequence::Create(*node()->engine())
        .Append(vl::Tween::LocalMoveY(t, t->localPosition().y + static_cast<float>(h), 0.1f)
                    .SetEase(vl::Ease::OutBounce))
        .Append(vl::Tween::Scale(t, 1.5f, 0.5f).SetEase(vl::Ease::OutBounce))
        .OnComplete([t] { ReturnToPool(t); });
}

void BattleSc::dodgeBeAtkView() {
    if (vl::Node* t = SpawnTip(DODGE_TIP_N)) TipWordUpView(t);
    BeAtkAvatorView();
}

void BattleSc::BeAtkAvatorView() {
    if (!avatorTf || !avatorTf->engine()) {
        // With no figure or engine there is nothing to animate, but the unit still has to hear
        // that the knock-back is over.
        if (mBattleUnit) mBattleUnit->AtkEnd();
        return;
    }
    // From rest with a distance of 20 the figure jumps to -20 and glides back to 0. With -20 it
    // jumps to +20 instead.
    const float from = FigureX() - static_cast<float>(beAtkMoveBack);
    SetFigureX(from);
    // The tween drives SetFigureX() so that the riders follow. Its target is the figure, which
    // lets AtkEndView() stop it, and its owner is the fight, so it ends when the fight does.
    vl::Tween::FromTo(*avatorTf->engine(), [this](float x) { SetFigureX(x); }, from, from + static_cast<float>(beAtkMoveBack),
                      BE_ATK_BACK_TIME)
        .SetTarget(avatorTf)
        .SetDelay(BE_ATK_BACK_WAIT_TIME)
        .SetOwner(blowOwner())
        .OnComplete([this] {
            if (mBattleUnit) mBattleUnit->AtkEnd();
        });
}

void BattleSc::AtkEndView() {
    if (!avatorTf) return;
    // Stopped before the reset, or a knock-back in progress would move the figure away again.
    vl::Tween::KillTweensOf(avatorTf);
    avatorTf->SetLocalPosition(vl::Vec3::Zero());
    // The line above moves the figure alone; this call brings the riders back to their rest
    // places.
    SetFigureX(0);
}

vl::Node* BattleSc::SpawnTip(const char* templateName) {
    UIMgr& mgr = UIMgr::Ins();
    // Tips go under the dialog layer, or straight under the canvas when there is no such layer.
    vl::Node* parent = mgr.dialogUI ? mgr.dialogUI : mgr.canvasTf;
    if (!mgr.uiPool || !parent) {
        vl::Log::Error(std::string("BattleSc: no UI pool or dialog layer for the tip ") +
                       templateName);
        return nullptr;
    }
    return mgr.uiPool->Spawn(templateName, parent);
}

vl::Text* BattleSc::SetTipText(vl::Node* tip, const std::string& text) {
    auto labelOf = [tip](const char* name) -> vl::Text* {
        vl::Node* n = tip->FindDeep(name);
        return n ? n->GetComponent<vl::Text>() : nullptr;
    };
    vl::Text* txt = labelOf("Txt");
    if (txt) txt->SetText(text);
    if (vl::Text* shadow = labelOf("Shadow")) shadow->SetText(text);
    // Just the front label is handed back, so a caller that colours it leaves the shadow as it is.
    return txt;
}

void BattleSc::ReturnToPool(vl::Node* n) {
    if (!n) return;
    // The pool is looked up when the animation ends, as it may be gone by then, and a tip that has
    // already been returned is not returned twice.
    if (vl::Pool* pool = UIMgr::Ins().uiPool; pool && pool->IsSpawned(n)) pool->Despawn(n);
}
