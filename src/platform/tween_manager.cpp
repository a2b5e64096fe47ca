#include "platform/tween_manager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/tween_core.h"

namespace vl {

namespace {

bool Gone(const std::shared_ptr<detail::TweenCore>& t) {
    return t->killed() || t->nested();
}

// Callbacks keep their own errors; this catches a getter or setter that
// throws. That tween ends (it would throw again every frame), the rest go on.
template <class F>
void Guarded(const std::shared_ptr<detail::TweenCore>& t, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween stopped: its value threw: ") + e.what());
        t->Lose();
    } catch (...) {
        Log::Error("tween stopped: its value threw a non-standard exception");
        t->Lose();
    }
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) pending_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float realDelta) {
    for (auto& t : pending_) active_.push_back(std::move(t));
    pending_.clear();
    std::erase_if(active_, Gone);

    // Whatever is added meanwhile goes to pending_, so this list keeps its
    // size and order until the sweep below.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // New tweens go to pending_, so active_ keeps its elements here.
        const std::shared_ptr<detail::TweenCore>& t = active_[i];
        if (Gone(t) || t->paused) continue;
        if (!t->TargetsAlive()) {
            t->Lose();
            continue;
        }
        Guarded(t, [&] { t->Step(t->realTime ? realDelta : scaledDelta); });
    }
    std::erase_if(active_, Gone);
}

int TweenManager::ActiveCount() const {
    auto live = [](const auto& list) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](auto& t) { return !Gone(t); }));
    };
    return live(active_) + live(pending_);
}

double TweenManager::NextDueIn(float timeScale) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list) {
            if (Gone(t) || t->paused || t->cosmetic) continue;
            double own = t->NextMomentIn();
            if (!t->realTime) {
                if (!(timeScale > 0)) continue;
                own /= timeScale;
            }
            best = std::min(best, own);
        }
    return best;
}

void TweenManager::KillMatching(const NodeId* first, const NodeId* last, bool all, bool complete) {
    // Collect first: completing runs callbacks, which may add or kill tweens.
    // The list is a spare one (a kill from inside a kill takes another), so
    // that steady killing reuses its memory.
    const detail::IdRange ids{first, last};
    std::vector<std::shared_ptr<detail::TweenCore>> hit;
    if (!spareHits_.empty()) {
        hit = std::move(spareHits_.back());
        spareHits_.pop_back();
    }
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!Gone(t) && (all || t->TargetsAny(ids))) hit.push_back(t);
    for (auto& t : hit) {
        Guarded(t, [&] {
            if (complete)
                t->Complete();
            else
                t->Kill();
        });
    }
    hit.clear();
    spareHits_.push_back(std::move(hit));
}

void TweenManager::KillTarget(NodeId target, bool complete) {
    if (!target) return;
    KillMatching(&target, &target + 1, false, complete);
}

void TweenManager::KillTree(const Node* root, bool complete) {
    if (!root) return;
    std::vector<NodeId> ids;
    if (!spareIds_.empty()) {
        ids = std::move(spareIds_.back());
        spareIds_.pop_back();
    }
    root->Visit([&](const Node& n) {
        ids.push_back(n.id());
        return true;
    });
    std::sort(ids.begin(), ids.end());
    KillMatching(ids.data(), ids.data() + ids.size(), false, complete);
    ids.clear();
    spareIds_.push_back(std::move(ids));
}

void TweenManager::KillAll(bool complete) {
    KillMatching(nullptr, nullptr, true, complete);
}

}  // namespace vl
