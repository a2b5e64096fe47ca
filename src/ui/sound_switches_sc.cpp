/*
 * Ties three toggles to PlayerSettings in both directions. OnCreate finds them and hooks their
 * changes, so a change writes the setting, plays the button sound and recolours the label. Each
 * activation runs Show, which reads the settings back, recolours the labels and lays out the row.
 * A toggle that is not found is logged, stays null and is skipped from then on.
 */
#include "ui/sound_switches_sc.h"

#include <vector>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/vibration.h"
#include "shell/game_sound.h"
#include "shell/player_settings.h"

namespace {

// Light when on (the lit bar under the label says so too), grey when off.
constexpr vl::Color kOnTxt{0xF2 / 255.0f, 0xEE / 255.0f, 0xE6 / 255.0f};
constexpr vl::Color kOffTxt{0xA9 / 255.0f, 0xA3 / 255.0f, 0x9A / 255.0f};

}  // namespace

void SoundSwitchesSc::OnCreate() {
    auto find = [this](const char* name) -> vl::Toggle* {
        vl::Node* n = node()->Find(name);
        vl::Toggle* t = n ? n->GetComponent<vl::Toggle>() : nullptr;
        if (!t) vl::Log::Error(std::string("SoundSwitchesSc: no toggle ") + name + " under " + node()->Path());
        return t;
    };
    sound_ = find(SOUND_TOG);
    music_ = find(MUSIC_TOG);
    vibrate_ = find(VIBRATE_TOG);
    if (sound_)
        sound_->AddValueChanged([this](bool on) {
            PlayerSettings::Ins().SetSound(on);
            // Heard only when it was switched on: the switch answers itself.
            GameSound::Play(Sfx::Button);
            Colour(sound_);
        });
    if (music_)
        music_->AddValueChanged([this](bool on) {
            PlayerSettings::Ins().SetMusic(on);
            GameSound::Play(Sfx::Button);
            Colour(music_);
        });
    if (vibrate_)
        vibrate_->AddValueChanged([this](bool on) {
            PlayerSettings::Ins().SetVibration(on);
            GameSound::Play(Sfx::Button);
            if (on) vl::Vibration::Pulse(30);
            Colour(vibrate_);
        });
}

void SoundSwitchesSc::OnActivate() {
    Show();
}

void SoundSwitchesSc::Show() {
    const PlayerSettings& s = PlayerSettings::Ins();
    if (sound_) sound_->SetIsOn(s.sound(), false);
    if (music_) music_->SetIsOn(s.music(), false);
    if (vibrate_) {
        vibrate_->SetIsOn(s.vibration(), false);
        // Must come before the layout below, which counts only active toggles.
        vibrate_->node()->SetActive(vl::Vibration::Supported());
    }
    for (vl::Toggle* t : {sound_, music_, vibrate_}) Colour(t);
    // The row stays centred whether 振动 is shown or not.
    if (!sound_ || !music_) return;
    // The distance from sound to music is the step of the whole row. While both are shown, the
    // placing below keeps them that far apart, so a later Show measures the same step again.
    const float gap = music_->node()->localPosition().x - sound_->node()->localPosition().x;
    std::vector<vl::Node*> shown;
    for (vl::Toggle* t : {sound_, music_, vibrate_})
        if (t && t->node()->activeSelf()) shown.push_back(t->node());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        vl::Vec3 p = shown[i]->localPosition();
        // With a gap of 200, three toggles land at -200, 0 and 200, and two at -100 and 100.
        p.x = gap * (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2);
        shown[i]->SetLocalPosition(p);
    }
}

// Paints the label by the toggle's present state; null is accepted because Show passes all three
// unchecked.
void SoundSwitchesSc::Colour(vl::Toggle* t) {
    if (!t) return;
    if (auto* txt = t->node()->GetComponentInChildren<vl::Text>(true))
        txt->SetColor(t->isOn() ? kOnTxt : kOffTxt);
}
