/*
 * Runs one tween's clock: Step takes a time slice through the delay, the start and as many cycles
 * as it covers, rendering values and firing callbacks on the way. The position is held in three
 * parts, delayDone_, loopsDone_ and cyclePos_, which Advance moves forward and Seek and Rewind set
 * directly. A callback may kill the tween or destroy its target, so Advance checks Dead() again
 * before it goes on. A killed tween still fires OnKill; a lost one ends with no callback.
 */
#include "platform/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/log.h"

namespace vl::detail {

// ---------------------------------------------------------------- TweenCore

double TweenCore::FullDuration() const {
    if (loops < 0) return kInfinity;
    return delay + Duration() * loops;
}

const TweenCore* TweenCore::Root() const {
    const TweenCore* r = this;
    while (r->owner_) r = r->owner_;
    return r;
}

TweenCore* TweenCore::Root() {
    TweenCore* r = this;
    while (r->owner_) r = r->owner_;
    return r;
}

double TweenCore::Position() const {
    return delayDone_ + Duration() * loopsDone_ + cyclePos_;
}

float TweenCore::Fraction(double pos, int cycle) const {
    double dur = Duration();
    double t = dur > 0 ? pos / dur : 1;
    // Time is turned round before easing, so the way back retraces the same curve; a zero duration
    // counts as the end, t = 1, or 0 when backward.
    if (Backward(cycle)) t = 1 - t;
    return Easing::Evaluate(ease, static_cast<float>(t));
}

bool TweenCore::TargetsAlive() const {
    return (!target || Node::FromId(target) != nullptr) &&
           (!ownerNode || Node::FromId(ownerNode) != nullptr);
}

bool TweenCore::TargetsAny(const IdRange& ids) const {
    return ids.Has(target) || ids.Has(ownerNode);
}

bool TweenCore::LostTarget() {
    if (!target || Node::FromId(target)) return false;
    Lose();
    return true;
}

void TweenCore::SetCallback(std::function<void()>& slot, std::function<void()> f) {
    // A running callback is moved aside, not destroyed under its own feet:
    // into the outermost run of it, which returns last.
    Firing* keep = nullptr;
    // Goes from the innermost run outward, so the last match is the outermost run of this slot.
    for (Firing* r = firing_; r; r = r->outer)
        if (r->slot == &slot) keep = r;
    if (keep && slot && !*keep->retired) *keep->retired = std::move(slot);
    slot = std::move(f);
}

void TweenCore::Invoke(std::function<void()>& f, const char* what) {
    if (!f) return;
    std::function<void()> retired;
    // Links this run to the ones around it on the stack, so SetCallback can find a callback that
    // is still executing.
    Firing run{&f, &retired, firing_};
    firing_ = &run;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(name ? std::string(name) + ": the callback threw: " + e.what()
                        : std::string("tween ") + what + " callback threw: " + e.what());
    } catch (...) {
        Log::Error(name ? std::string(name) + ": the callback threw a non-standard exception"
                        : std::string("tween ") + what + " callback threw a non-standard exception");
    }
    firing_ = run.outer;
}

void TweenCore::Fire(std::function<void()>& f, const char* what) {
    if (!f || Dead()) return;
    // No callback may run for something that is gone.
    if (!Root()->TargetsAlive()) {
        Lose();
        return;
    }
    Invoke(f, what);
}

void TweenCore::Step(double dt) {
    if (killed_) return;
    // While running_ is set, Complete only records the request; it is honoured below once Advance
    // has returned, so Complete does not re-enter Advance.
    running_ = true;
    Advance(dt);
    running_ = false;
    if (completeAsked_ && !killed_) {
        completeAsked_ = false;
        Complete();
    }
}

void TweenCore::Complete() {
    if (killed_) return;
    if (running_) {
        completeAsked_ = true;
        return;
    }
    if (!TargetsAlive()) {
        Lose();
        return;
    }
    // Makes the current cycle the last: with 4 cycles done, loops becomes 5, so the infinite step
    // below comes to an end.
    if (loops < 0) loops = loopsDone_ + 1;
    Step(kInfinity);
}

void TweenCore::Kill() {
    TweenCore* r = Root();
    if (r->killed_) return;
    if (!r->TargetsAlive()) {
        r->Lose();
        return;
    }
    // Set before OnKill runs, so a Kill from inside that callback returns at once.
    r->killed_ = true;
    r->NotifyKilled();
}

void TweenCore::Lose() {
    TweenCore* r = Root();
    r->killed_ = true;
    r->lost_ = true;
}

void TweenCore::NotifyKilled() {
    if (Root()->lost_) return;
    Invoke(onKill, "OnKill");
}

void TweenCore::Advance(double dt) {
    if (Dead() || completed_) return;
    // The negated test also turns NaN into 0.
    if (!(dt > 0)) dt = 0;
    if (delayDone_ < delay) {
        double left = delay - delayDone_;
        if (dt < left - kSameMoment) {
            delayDone_ += dt;
            return;
        }
        // What is left over goes into the first cycle: a step of 0.75 with 0.5 of delay left plays
        // 0.25.
        dt = std::max(0.0, dt - left);
        delayDone_ = delay;
    }
    if (!started_) {
        if (!Startup()) return;
        started_ = true;
        Fire(onStart, "OnStart");
        if (Dead()) return;
    }
    const double dur = Duration();
    for (;;) {
        const double prev = cyclePos_;
        const double span = dur - cyclePos_;
        if (dt < span - kSameMoment) {
            cyclePos_ += dt;
            Render(prev, cyclePos_, loopsDone_, true);
            if (Dead()) return;
            Fire(onUpdate, "OnUpdate");
            return;
        }
        // Carries the rest into the next cycle: 0.75 into a 1 s cycle, a step of 0.5 ends it and
        // leaves 0.25.
        dt = std::max(0.0, dt - span);
        cyclePos_ = dur;
        Render(prev, dur, loopsDone_, true);
        if (Dead()) return;
        Fire(onUpdate, "OnUpdate");
        if (Dead()) return;
        ++loopsDone_;
        const bool last = loops >= 0 && loopsDone_ >= loops;
        // Marked before the callbacks, so a completion asked for from them
        // does not play the tween again.
        if (last) completed_ = true;
        Fire(onStepComplete, "OnStepComplete");
        if (Dead()) return;
        if (last) {
            Fire(onComplete, "OnComplete");
            // A tween inside a sequence is only marked completed, since Rewind can still set it
            // back for another round.
            if (!owner_ && !killed_) {
                killed_ = true;
                NotifyKilled();
            }
            return;
        }
        cyclePos_ = 0;
        BeginCycle(loopsDone_);
        if (Dead()) return;
        // An endless (next to) empty tween goes round once per step, not for ever.
        if (dur <= kSameMoment && loops < 0) return;
    }
}

double TweenCore::NextMomentIn() const {
    if (Dead() || completed_) return kInfinity;
    if (delayDone_ < delay - kSameMoment) return delay - delayDone_;
    const double dur = Duration();
    double next = NextMomentInCycle(cyclePos_, loopsDone_);
    if (next < kInfinity) return next - cyclePos_;
    // Nothing more in this cycle: the next one's first moment, if there is one.
    const bool last = loops >= 0 && loopsDone_ + 1 >= loops;
    if (last || dur <= kSameMoment) return kInfinity;
    // Negative until the cycle ends: at 1.5 of 2 it is -0.5, so a moment at 0.25 of the next cycle
    // is 0.75 away.
    const double over = cyclePos_ - dur;  // where we stand in the next cycle
    next = NextMomentInCycle(over, loopsDone_ + 1);
    return next < kInfinity ? next - over : kInfinity;
}

double TweenCore::NextMomentInCycle(double pos, int /*cycle*/) const {
    const double dur = Duration();
    return dur > pos + kSameMoment ? dur : kInfinity;
}

void TweenCore::Seek(double pos) {
    if (Dead() || !started_) return;
    const double dur = Duration();
    const int cycles = loops < 0 ? 1 : std::max(loops, 1);
    double p = std::max(0.0, pos - delay);
    int cycle = 0;
    double at = 0;
    bool done = false;
    if (dur <= 0) {
        cycle = cycles - 1;
        done = true;
    } else {
        double whole = std::floor(p / dur);
        if (whole >= cycles) {
            cycle = cycles - 1;
            at = dur;
            done = true;
        } else {
            // With a delay of 1, cycles of 2 and 3 loops, position 4 gives p = 3: cycle 1, at 1.
            cycle = static_cast<int>(whole);
            at = p - whole * dur;
        }
    }
    delayDone_ = delay;
    // All cycles done with cyclePos_ at 0 keeps Position() at the full length; dur there would
    // count the last cycle twice.
    loopsDone_ = done ? cycles : cycle;
    cyclePos_ = done ? 0 : at;
    completed_ = done;
    Render(at, at, cycle, false);
}

void TweenCore::Rewind() {
    if (started_) Render(0, 0, 0, false);
    delayDone_ = 0;
    cyclePos_ = 0;
    loopsDone_ = 0;
    completed_ = false;
}

void TweenCore::CollectMoments(double at, std::vector<double>& out) const {
    out.push_back(at);
    out.push_back(at + delay);
    const double dur = Duration();
    // An endless tween contributes one cycle, and kMaxMomentCycles bounds the list.
    const int cycles = std::min(loops < 0 ? 1 : loops, kMaxMomentCycles);
    for (int k = 1; k <= cycles; ++k) out.push_back(at + delay + dur * k);
}

}  // namespace vl::detail
