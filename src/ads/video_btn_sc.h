#pragma once
// The state of the rewarded video on a button that plays one (看视频 复活再战,
// 看视频 双倍领取, 观看视频): while no video is loaded a turning ring and
// "视频加载中", during the cooldown after a video the seconds left, past the
// day's limit "今日次数已用完"; the button's face dims meanwhile. It only
// shows: the button stays tappable and its tap still asks for the video,
// which refuses with its tip as before.
//
// The button's layout holds a child "Busy" (shown while the video is not to
// be had) with a child "Ring" (turned while loading) and a label "Txt".

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"

namespace vl {
class Image;
class Node;
class Text;
}  // namespace vl

class VideoBtnSc : public vl::ComponentOf<VideoBtnSc> {
  public:
    enum class State { Ready, Loading, Cooling, DayLimit };
    // Seconds of one turn of the ring.
    static constexpr float RING_TURN = 1.0f;

    // What the ad manager says now.
    static State Current(int* secondsLeft = nullptr);
    // The words shown on the button for a state.
    static std::string Words(State s, int secondsLeft);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override;

    State shown() const { return shown_; }

  private:
    void show(State s, int secondsLeft);

    vl::Image* face_ = nullptr;
    vl::Color faceColor_;
    vl::Node* busy_ = nullptr;
    vl::Node* ring_ = nullptr;
    vl::Text* words_ = nullptr;
    State shown_ = State::Ready;
    int secondsShown_ = -1;
};
