#include "platform/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/log.h"

namespace vl::detail {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Times closer than this are the same moment. It absorbs the rounding of
// float steps and float durations, so that a 0.5 s clip stepped by 0.15,
// 0.25 and 0.1 ends, and a child ending with its sequence always ends.
constexpr double kSameMoment = 1e-6;
// Enough cycles of a looping child to keep its moments exact; beyond this a
// child's own loop ends simply fall inside the sequence's steps.
constexpr int kMaxMomentCycles = 1000;

void Invoke(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " callback threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " callback threw a non-standard exception");
    }
}

}  // namespace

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
    if (Backward(cycle)) t = 1 - t;
    return Easing::Evaluate(ease, static_cast<float>(t));
}

bool TweenCore::TargetsAlive() const {
    return (target == 0 || Node::FromId(target) != nullptr) &&
           (ownerNode == 0 || Node::FromId(ownerNode) != nullptr);
}

bool TweenCore::TargetsAny(const std::unordered_set<NodeId>& ids) const {
    return (target != 0 && ids.count(target) > 0) || (ownerNode != 0 && ids.count(ownerNode) > 0);
}

void TweenCore::Fire(const std::function<void()>& f, const char* what) {
    if (!f || Dead()) return;
    // No callback may run for something that is gone.
    if (!Root()->TargetsAlive()) {
        Lose();
        return;
    }
    auto copy = f;  // the callback may replace itself on the handle
    Invoke(copy, what);
}

void TweenCore::Step(double dt) {
    if (killed_) return;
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
    auto copy = onKill;
    Invoke(copy, "OnKill");
}

void TweenCore::Advance(double dt) {
    if (Dead() || completed_) return;
    if (!(dt > 0)) dt = 0;
    if (delayDone_ < delay) {
        double left = delay - delayDone_;
        if (dt < left - kSameMoment) {
            delayDone_ += dt;
            return;
        }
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
            cycle = static_cast<int>(whole);
            at = p - whole * dur;
        }
    }
    delayDone_ = delay;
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
    const int cycles = std::min(loops < 0 ? 1 : loops, kMaxMomentCycles);
    for (int k = 1; k <= cycles; ++k) out.push_back(at + delay + dur * k);
}

// ------------------------------------------------------------- SequenceCore

std::string SequenceCore::CannotPlace(const TweenCore* child) const {
    if (!child || child->killed()) return "the tween has already ended";
    if (child->nested()) return "the tween is already in a sequence";
    if (child->started() || child->Position() > 0) return "the tween is already playing";
    for (const TweenCore* p = this; p; p = p->owner())
        if (p == child) return "a sequence cannot contain itself";
    return {};
}

void SequenceCore::Place(const std::shared_ptr<TweenCore>& child, double at, bool isTween) {
    if (child->loops < 0) {
        Log::Error("Sequence: an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    if (at < 0) at = 0;
    child->SetOwner(this);
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& it) { return t < it.start; });
    items_.insert(pos, Item{child, at});
    duration_ = std::max(duration_, at + child->FullDuration());
    if (isTween) lastStart_ = at;
    momentsReady_ = false;
}

void SequenceCore::ShiftAll(double by) {
    for (auto& it : items_) it.start += by;
    lastStart_ += by;
    momentsReady_ = false;
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& it) { return it.tween->TargetsAlive(); });
}

bool SequenceCore::TargetsAny(const std::unordered_set<NodeId>& ids) const {
    if (TweenCore::TargetsAny(ids)) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [&](const Item& it) { return it.tween->TargetsAny(ids); });
}

const std::vector<double>& SequenceCore::Moments() const {
    if (momentsReady_) return moments_;
    moments_.clear();
    for (auto& it : items_) it.tween->CollectMoments(it.start, moments_);
    moments_.push_back(duration_);
    std::sort(moments_.begin(), moments_.end());
    std::vector<double> merged;
    for (double m : moments_)
        if (merged.empty() || m - merged.back() > kSameMoment) merged.push_back(m);
    moments_.swap(merged);
    momentsReady_ = true;
    return moments_;
}

void SequenceCore::CollectMoments(double at, std::vector<double>& out) const {
    TweenCore::CollectMoments(at, out);
    const int cycles = std::min(loops < 0 ? 1 : loops, kMaxMomentCycles);
    for (int k = 0; k < cycles; ++k) {
        if (Backward(k)) continue;  // nothing fires while playing backwards
        double base = at + delay + duration_ * k;
        for (auto& it : items_) it.tween->CollectMoments(base + it.start, out);
    }
}

void SequenceCore::PlayForward(double from, double to) {
    auto visit = [&](double t) {
        for (size_t i = 0; i < items_.size(); ++i) {
            // Copy: a callback may not change the layout, but keep the child
            // alive through its own step whatever happens.
            std::shared_ptr<TweenCore> child = items_[i].tween;
            double local = t - items_[i].start;
            if (local < -kSameMoment || child->completed()) continue;
            double full = child->FullDuration();
            if (local >= full - kSameMoment) {
                child->Advance(kInfinity);
            } else {
                double d = local - child->Position();
                if (d > 0 || !child->started()) child->Advance(std::max(d, 0.0));
            }
            if (Dead()) return false;
        }
        return true;
    };
    const auto& moments = Moments();
    for (double m : moments) {
        if (m <= from + kSameMoment) continue;
        if (m >= to - kSameMoment) break;
        if (!visit(m)) return;
    }
    visit(to);
}

void SequenceCore::ShowAt(double t) {
    // Latest first, so where two children drive the same value the earlier
    // one (whose state this moment belongs to going backwards) wins.
    for (size_t i = items_.size(); i-- > 0;) {
        std::shared_ptr<TweenCore> child = items_[i].tween;
        child->Seek(std::max(0.0, t - items_[i].start));
        if (Dead()) return;
    }
}

void SequenceCore::Render(double prev, double pos, int cycle, bool events) {
    if (Backward(cycle))
        ShowAt(duration_ - pos);
    else if (events)
        PlayForward(prev, pos);
    else
        ShowAt(pos);
}

double SequenceCore::NextMomentInCycle(double pos, int cycle) const {
    // Backwards nothing nested fires; only the cycle's end counts.
    if (Backward(cycle)) return TweenCore::NextMomentInCycle(pos, cycle);
    const auto& moments = Moments();
    auto it = std::upper_bound(moments.begin(), moments.end(), pos + kSameMoment);
    return it == moments.end() ? kInfinity : *it;
}

void SequenceCore::BeginCycle(int cycle) {
    // A restart (or the turn back to forwards after a yoyo) plays everything
    // again from its start; a backward cycle simply runs the children back.
    if (Backward(cycle)) return;
    for (size_t i = items_.size(); i-- > 0;) {
        items_[i].tween->Rewind();
        if (Dead()) return;
    }
}

void SequenceCore::Rewind() {
    if (started_)
        for (size_t i = items_.size(); i-- > 0;) {
            items_[i].tween->Rewind();
            if (Dead()) return;
        }
    delayDone_ = 0;
    cyclePos_ = 0;
    loopsDone_ = 0;
    completed_ = false;
}

void SequenceCore::NotifyKilled() {
    TweenCore::NotifyKilled();
    for (auto& it : items_) it.tween->NotifyKilled();
}

}  // namespace vl::detail
