#pragma once
// One-time hints for a new player: what a fight is, what the three choices
// after a win do, that the wish pool and a monster can be tapped, what the
// star over a monster means. Each is shown once, at its moment, in a bubble
// on the hint layer above the dialogs; the next tap anywhere puts it away
// (and still does what it would have done: the bubble takes no taps). A hint
// never holds the fight: blows go on under it. Once shown, a hint is marked
// done in the player's settings beside the save record, never in the save
// record itself, so it stays done after a restart and a new run.
//
// Hints offered while one is up wait their turn, in order.

#include <deque>
#include <string>

#include "platform/component.h"
#include "platform/node.h"

namespace vl {
class Text;
}

class FirstRunHints : public vl::ComponentOf<FirstRunHints> {
  public:
    enum class Hint { Fight, Detail, Choices, WishPool, Star };
    // The layout of the bubble.
    static constexpr const char* BUBBLE = "Qorin/Prefab/Hint/HintBubble";

    // The key of a hint in the settings' flags ("hint.fight", ...).
    static std::string Key(Hint h);
    // The words of a hint (its lines), as the bubble shows them.
    static std::string Words(Hint h);

    // Offers a hint at its moment: shown now, or after the one up, unless it
    // was shown before. Does nothing in a scene without the hint layer.
    static void Offer(Hint h);
    static FirstRunHints* Current();

    void OnCreate() override;
    void OnDeactivate() override;

    // The hint up now, if any.
    bool showing() const { return showing_; }
    Hint shown() const { return current_; }
    // Puts the hint away and shows the next one waiting.
    void Dismiss();

  private:
    void offer(Hint h);
    void show(Hint h);
    bool done(Hint h) const;
    // The bubble, built the first time it is asked for; null without its layout.
    vl::Node* bubble();

    bool bubbleTried_ = false;
    vl::Node* bubble_ = nullptr;
    vl::Text* words_ = nullptr;
    std::deque<Hint> waiting_;
    Hint current_ = Hint::Fight;
    bool showing_ = false;
};
