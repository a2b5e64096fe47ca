#pragma once
// The simulated ad network's full-screen stand-in video: a notice that the
// network is simulated, a countdown with a progress bar on the engine's real
// time, and the close button once the reward is earned ("关闭"), or at once
// as "跳过" when the video may be closed early. It says what happens through
// three calls and knows nothing of the SDK that owns it.

#include <functional>

#include "platform/component.h"
#include "platform/node.h"
#include "platform/tween.h"

namespace vl {

class SimulatedVideoLayer : public ComponentOf<SimulatedVideoLayer> {
  public:
    static constexpr const char* kLayerName = "RewardVideoLayer";
    static constexpr const char* kCloseBtnName = "CloseBtn";
    static constexpr const char* kCountdownName = "CountdownTxt";

    struct Calls {
        std::function<void()> ended;        // the countdown ran out: the reward is earned
        std::function<void()> closeTapped;  // the close button was tapped
        std::function<void()> gone;         // the layer is being destroyed with its scene
    };

    // Builds the layer, inactive, as the last child of `root` and covering it.
    static SimulatedVideoLayer* Build(Node* root, Calls calls);

    SimulatedVideoLayer() = default;
    // A copy is not a stand-in for any SDK: it reports to no one.
    SimulatedVideoLayer(const SimulatedVideoLayer& o) : ComponentOf<SimulatedVideoLayer>(o) {}
    ~SimulatedVideoLayer() override;

    // Shows the layer on top and counts `seconds` down.
    void Play(float seconds, bool closeAtOnce);
    // Hides the layer and stops the countdown.
    void Stop();
    // No call reaches the owner any more (it is going away).
    void Detach() { calls_ = {}; }

    // Seconds left of the countdown of the video being shown.
    float secondsLeft() const { return left_; }

  private:
    void ShowClose(const char* label);
    void Refresh();

    Calls calls_;
    Tween countdown_;
    float total_ = 0;
    float left_ = 0;
};

}  // namespace vl
