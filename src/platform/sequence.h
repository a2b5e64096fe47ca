#pragma once
// A sequence: tweens laid out on a timeline and played as one tween (with
// its own delay, loops, time setting and callbacks; easing does not apply).
//
//   Sequence s = Sequence::Create(engine);
//   s.Append(Tween::Scale(n, 1.2f, 0.3f)).Append(Tween::Scale(n, 1.0f, 0.2f))
//    .Join(Tween::Fade(img, 0, 0.2f)).AppendCallback([] { ... });
//
// A tween handed to a sequence leaves the manager and is driven by the
// sequence; it must be fresh (not yet playing, not in another sequence).
// Build the sequence right after creating it: once it plays, its layout is
// fixed. A child's delay counts as part of its length on the timeline.
//
// Time carries over inside a sequence: one big step stops at every child's
// start and end and at every callback, in time order, so callbacks fire in
// order and every child lands on its final value. Children read their start
// values when their own turn comes. Restart loops replay everything from the
// values found at the first start; yoyo cycles play backwards without
// firing nested callbacks. When the target of any tween inside has gone,
// the whole sequence ends silently.

#include <functional>

#include "platform/tween.h"

namespace vl {

namespace detail {
class SequenceCore;
}  // namespace detail

class Sequence : public Tween {
  public:
    Sequence() = default;
    // A new sequence, playing in `engine`.
    static Sequence Create(Engine& engine);

    // At the current end of the sequence.
    Sequence& Append(const Tween& t);
    // At the start of the tween appended, inserted or joined last.
    Sequence& Join(const Tween& t);
    // At `at` seconds from the start of the sequence.
    Sequence& Insert(float at, const Tween& t);
    // At the start, moving everything else later.
    Sequence& Prepend(const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);

  private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    // The sequence while it may still be laid out; logs why not otherwise.
    std::shared_ptr<detail::SequenceCore> Building(const char* what) const;
    // The child, or null with the reason logged.
    std::shared_ptr<detail::TweenCore> Child(const detail::SequenceCore& seq, const Tween& t,
                                             const char* what) const;
};

}  // namespace vl
