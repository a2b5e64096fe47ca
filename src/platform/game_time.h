#pragma once
// The two clocks of a frame. Scaled ("game") time follows the global time
// scale; unscaled ("real") time does not. Both advance only in Engine::Step.

namespace vl {

class GameTime {
public:
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frames_; }

    void Advance(float realDelta) {
        unscaledDelta_ = realDelta < 0 ? 0 : realDelta;
        delta_ = unscaledDelta_ * timeScale_;
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
        ++frames_;
    }

private:
    float timeScale_ = 1;
    float delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    long frames_ = 0;
};

}  // namespace vl
