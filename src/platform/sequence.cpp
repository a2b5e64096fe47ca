/*
 * Lays out a sequence's timeline. Create starts an empty core in the engine and returns a handle
 * to it, and the other calls add to that core. Each one first asks Building whether the layout is
 * still open, and those taking a tween then have Child vet it. A refused call changes nothing and
 * still returns the handle, so a chain carries on without that step.
 */
#include "platform/sequence.h"

#include <string>

#include "platform/log.h"
#include "platform/sequence_core.h"
#include "platform/tween_pool.h"

namespace vl {

Sequence Sequence::Create(Engine& engine) {
    Tween t = Start(engine, detail::MakeCore<detail::SequenceCore>());
    return Sequence(t.core());
}

std::shared_ptr<detail::SequenceCore> Sequence::Building(const char* what) const {
    auto c = std::static_pointer_cast<detail::SequenceCore>(core_.lock());
    // An empty handle or a killed sequence is passed over without a log line; only a late call is
    // reported.
    if (!c || c->killed()) return nullptr;
    // Placing children fixes the length the parent laid out and the moments
    // of the timeline; both must be settled before the first step.
    if (c->nested() || c->started() || c->Position() > 0) {
        Log::Error(std::string("Sequence::") + what +
                   ": too late, the sequence is already playing or nested");
        return nullptr;
    }
    return c;
}

std::shared_ptr<detail::TweenCore> Sequence::Child(const detail::SequenceCore& seq, const Tween& t,
                                                   const char* what) const {
    auto child = t.core();
    std::string why = seq.CannotPlace(child.get());
    if (!why.empty()) {
        Log::Error(std::string("Sequence::") + what + ": " + why);
        return nullptr;
    }
    return child;
}

Sequence& Sequence::Append(const Tween& t) {
    // The start is the length before this child is placed: after a single 0.3 s tween, the next
    // one starts at 0.3.
    if (auto s = Building("Append"))
        if (auto child = Child(*s, t, "Append")) s->Place(child, s->Duration(), true);
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (auto s = Building("Join"))
        if (auto child = Child(*s, t, "Join")) s->Place(child, s->lastStart(), true);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (auto s = Building("Insert"))
        if (auto child = Child(*s, t, "Insert")) s->Place(child, at, true);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (auto s = Building("Prepend"))
        if (auto child = Child(*s, t, "Prepend")) {
            // An endless child has no finite length to shift the others by, so it is cut to one
            // cycle.
            if (child->loops < 0) child->loops = 1;  // its length must be known to make room
            double len = child->FullDuration();
            // Shift before placing, or the new child would move too. With a 0.5 s child, what
            // began at 0 now begins at 0.5.
            s->ShiftAll(len);
            s->Extend(len);
            s->Place(child, 0, true);
        }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Building("AppendInterval"))
        if (seconds > 0) s->Extend(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = Building("PrependInterval"))
        if (seconds > 0) {
            s->ShiftAll(seconds);
            s->Extend(seconds);
        }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    if (auto s = Building("AppendCallback")) {
        // The callback is a core of its own on the timeline, with the function as its onComplete;
        // being new, it skips Child's check.
        auto cb = detail::MakeCore<detail::CallbackCore>();
        cb->onComplete = std::move(f);
        s->Place(cb, s->Duration(), false);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    if (auto s = Building("InsertCallback")) {
        auto cb = detail::MakeCore<detail::CallbackCore>();
        cb->onComplete = std::move(f);
        s->Place(cb, at, false);
    }
    return *this;
}

}  // namespace vl
