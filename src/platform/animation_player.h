#pragma once
// Plays named animation states on its node. A state is a small clip: tracks
// of scale, alpha, local x or local y, each a tween placed at a time within
// the clip, and an optional end event. When a pass of the clip ends, every
// component of the node that implements AnimEventReceiver gets the event
// (a looping state sends it at the end of every pass). Clips run on game
// time unless the state ignores the time scale.
//
// Layout JSON (Load):
//   {
//     "states": [
//       { "name": "eat",
//         "tracks": [
//           { "prop": "scale", "from": 0, "to": 1.2, "time": 0, "duration": 0.3, "ease": "OutBack"
//           }, { "prop": "scale", "to": 1, "time": 0.3, "duration": 0.2 }
//         ],
//         "endEvent": "EffEnd", "loop": false, "ignoreTimeScale": false }
//     ],
//     "playOnActivate": "eat"
//   }
// "prop" is one of "scale" (uniform local scale), "alpha" (of the node's
// Graphic), "x", "y" (local position). "to" and "duration" are required;
// "from" is optional (without it a track starts from the value it finds
// when its time comes; when the earliest track of a property has one, the
// property shows it as soon as the clip starts), "time" defaults to 0, "ease" to OutQuad (any name
// of platform/ease.h). "endEvent", "loop", "ignoreTimeScale" and "playOnActivate" are optional. A
// malformed description throws std::invalid_argument naming what is wrong.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ease.h"
#include "platform/sequence.h"

namespace vl {

// Implemented by components that want the end events of their node's clips.
class AnimEventReceiver {
  public:
    virtual ~AnimEventReceiver() = default;
    virtual void OnAnimEvent(const std::string& eventName) = 0;
};

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
  public:
    static constexpr const char* kProps[] = {"states", "playOnActivate"};
    enum class Prop { Scale, Alpha, X, Y };
    struct Track {
        Prop prop = Prop::Scale;
        std::optional<float> from;  // absent: the value found when the track starts
        float to = 1;
        float time = 0;  // start within the clip, seconds
        float duration = 0;
        Ease ease = Easing::kDefault;
    };
    struct State {
        std::string name;
        std::vector<Track> tracks;
        std::string endEvent;  // empty: none
        bool loop = false;
        bool ignoreTimeScale = false;
    };

    AnimationPlayer() = default;
    // A copy carries the states and settings, never what is playing.
    AnimationPlayer(const AnimationPlayer& other);
    ~AnimationPlayer() override;

    // Adds a state, replacing one of the same name.
    void AddState(State state);
    const State* FindState(std::string_view name) const;
    // Plays a state from its start, stopping whatever played. False (and an
    // error in the log) when there is no such state or no node.
    bool Play(const std::string& name);
    // Stops where it is, without the end event.
    void Stop();
    bool IsPlaying() const;
    // The state playing or played last; empty before the first Play.
    const std::string& currentState() const { return current_; }

    // Played each time the node becomes active (empty: nothing).
    const std::string& playOnActivate() const { return playOnActivate_; }
    void SetPlayOnActivate(std::string name) { playOnActivate_ = std::move(name); }

    // Adds the states of a layout description (shape above). When the node
    // is already active and nothing plays, "playOnActivate" starts at once.
    void Load(const nlohmann::json& props) override;
    void OnActivate() override;
    // A deactivated node stops its clip (no end event).
    void OnDeactivate() override;

  private:
    Tween MakeTrack(const Track& track);
    void ApplyNow(Prop prop, float value);
    void SendEvent(const std::string& eventName);

    std::vector<State> states_;
    std::string playOnActivate_;
    std::string current_;
    Sequence playing_;
};

}  // namespace vl
