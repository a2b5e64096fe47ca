/*
 * Plays a timeline of child tweens by turning the sequence's local time into time for each child.
 * Place keeps the items sorted by start; Moments then merges the children's times into one cached
 * list. Forward play with events steps through that list, while backward cycles and silent jumps
 * seek the children straight to the requested time. A child's callback can kill the sequence
 * during a step, so loops that move children check Dead() after each one and leave at once.
 */
#include "platform/sequence_core.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace vl::detail {

std::string SequenceCore::CannotPlace(const TweenCore* child) const {
    if (!child || child->killed()) return "the tween has already ended";
    if (child->nested()) return "the tween is already in a sequence";
    if (child->started() || child->Position() > 0) return "the tween is already playing";
    // The walk starts at this sequence and climbs through its owners, so it refuses both the
    // sequence itself and an outermost sequence that already contains this one.
    for (const TweenCore* p = this; p; p = p->owner())
        if (p == child) return "a sequence cannot contain itself";
    return {};
}

void SequenceCore::Place(const std::shared_ptr<TweenCore>& child, double at, bool isTween) {
    // This has to happen before FullDuration() is read below, so the timeline grows by a single
    // run.
    if (child->loops < 0) {
        Log::Error("Sequence: an endless tween inside a sequence plays once");
        child->loops = 1;
    }
    if (at < 0) at = 0;
    child->SetOwner(this);
    // upper_bound puts equal starts after those already there: with starts 0, 1, 1, 2, a new child
    // at 1 goes to index 3. Children sharing a start are therefore played in the order they were
    // placed.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at,
                                [](double t, const Item& it) { return t < it.start; });
    items_.insert(pos, Item{child, at});
    // The duration only grows here: a child of 1.5 placed at 2 makes a 3-long sequence 3.5, but
    // leaves a 5-long one at 5.
    duration_ = std::max(duration_, at + child->FullDuration());
    if (isTween) lastStart_ = at;
    momentsReady_ = false;
}

void SequenceCore::ShiftAll(double by) {
    // One amount for every item keeps the list sorted. The duration is not touched; Extend changes
    // that separately.
    for (auto& it : items_) it.start += by;
    lastStart_ += by;
    momentsReady_ = false;
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    return std::all_of(items_.begin(), items_.end(),
                       [](const Item& it) { return it.tween->TargetsAlive(); });
}

bool SequenceCore::TargetsAny(const IdRange& ids) const {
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
    // Each time is compared with the last one kept, not the last one seen, so a run of close times
    // cannot collapse into one moment however long it is.
    for (double m : moments_)
        if (merged.empty() || m - merged.back() > kSameMoment) merged.push_back(m);
    moments_.swap(merged);
    momentsReady_ = true;
    return moments_;
}

void SequenceCore::CollectMoments(double at, std::vector<double>& out) const {
    TweenCore::CollectMoments(at, out);
    // An endless tween counts as one cycle, and the cap bounds the list for large loop counts.
    const int cycles = std::min(loops < 0 ? 1 : loops, kMaxMomentCycles);
    for (int k = 0; k < cycles; ++k) {
        if (Backward(k)) continue;  // nothing fires while playing backwards
        // With at 5, delay 1 and duration 2, cycles 0, 1 and 2 start at 6, 8 and 10.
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
            // Within the tolerance of its end a child gets infinity, so rounding cannot leave it
            // just short of completion.
            if (local >= full - kSameMoment) {
                child->Advance(kInfinity);
            } else {
                double d = local - child->Position();
                // A child reached exactly at its start has d of 0 but still needs one Advance to
                // start; one already started and up to date is skipped.
                if (d > 0 || !child->started()) child->Advance(std::max(d, 0.0));
            }
            if (Dead()) return false;
        }
        return true;
    };
    const auto& moments = Moments();
    for (double m : moments) {
        // Moments at `from` were handled by the previous step and those at `to` belong to the
        // final visit, so neither is visited twice.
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
        // Children starting after t are sought to 0, not skipped, so a jump back also resets them.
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
    // Looking past the tolerance keeps the moment just reached from being returned again; infinity
    // means none is left in this cycle.
    auto it = std::upper_bound(moments.begin(), moments.end(), pos + kSameMoment);
    return it == moments.end() ? kInfinity : *it;
}

void SequenceCore::BeginCycle(int cycle) {
    // A restart (or the turn back to forwards after a yoyo) plays everything
    // again from its start; a backward cycle simply runs the children back.
    if (Backward(cycle)) return;
    // Latest first, as in ShowAt, so the earliest child has the last word on a shared value.
    for (size_t i = items_.size(); i-- > 0;) {
        items_[i].tween->Rewind();
        if (Dead()) return;
    }
}

void SequenceCore::Rewind() {
    // Children are rewound only if the sequence had started; the counters below are reset either
    // way, unless it died on the way.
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
