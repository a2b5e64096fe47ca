/*
 * Turns JSON descriptions into named states and plays one at a time as a sequence of tweens on the
 * component's node. Load parses and checks the states and may start one; OnActivate and
 * OnDeactivate start and stop the chosen one as the node comes and goes. Play looks the state up,
 * shows its opening values, builds a tween for each track through MakeTrack and keeps the sequence
 * in playing_. When a pass ends, the sequence calls SendEvent, which hands the end event to the
 * node's receivers. Parsing reports errors by throwing, playing by logging.
 */
#include "platform/engine.h"
#include "platform/animation_player.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/graphic.h"
#include "platform/log.h"
#include "platform/node.h"

namespace vl {

namespace {

std::invalid_argument Bad(const std::string& what) {
    return std::invalid_argument("AnimationPlayer: " + what);
}

float Number(const nlohmann::json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) throw Bad(where + " needs \"" + key + "\"");
    if (!it->is_number()) throw Bad(where + ": \"" + key + "\" must be a number");
    return it->get<float>();
}

AnimationPlayer::Prop ParseProp(const std::string& s, const std::string& where) {
    if (s == "scale") return AnimationPlayer::Prop::Scale;
    if (s == "alpha") return AnimationPlayer::Prop::Alpha;
    if (s == "x") return AnimationPlayer::Prop::X;
    if (s == "y") return AnimationPlayer::Prop::Y;
    throw Bad(where + ": unknown prop \"" + s + "\" (scale, alpha, x or y)");
}

// Rejects unknown keys so that a misspelt optional one, say "durations" or "Loop", fails loudly
// instead of silently leaving its default in force.
void OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys,
              const std::string& where) {
    if (!j.is_object()) throw Bad(where + " must be an object");
    for (auto& [k, v] : j.items()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) throw Bad(where + ": unknown key \"" + k + "\"");
    }
}

// A missing key gives the fallback, but a present key of the wrong type is an error. The JSON
// library's exception is turned into std::invalid_argument, the type the other checks here throw.
template <class T>
T Optional(const nlohmann::json& j, const char* key, T fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw Bad(where + ": \"" + key + "\" has the wrong type");
    }
}

AnimationPlayer::State ParseState(const nlohmann::json& j, size_t index) {
    std::string where = "state " + std::to_string(index);
    OnlyKeys(j, {"name", "tracks", "endEvent", "loop", "ignoreTimeScale"}, where);
    AnimationPlayer::State s;
    s.name = Optional<std::string>(j, "name", "", where);
    // Catches both a missing and an empty name. From here on messages use the name instead of the
    // index, so "state 0" becomes, for example, state "eat".
    if (s.name.empty()) throw Bad(where + " needs a \"name\"");
    where = "state \"" + s.name + "\"";
    s.endEvent = Optional<std::string>(j, "endEvent", "", where);
    s.loop = Optional<bool>(j, "loop", false, where);
    s.ignoreTimeScale = Optional<bool>(j, "ignoreTimeScale", false, where);
    auto tracks = j.find("tracks");
    if (tracks != j.end()) {
        if (!tracks->is_array()) throw Bad(where + ": \"tracks\" must be an array");
        for (size_t i = 0; i < tracks->size(); ++i) {
            const auto& t = (*tracks)[i];
            std::string tw = where + " track " + std::to_string(i);
            OnlyKeys(t, {"prop", "from", "to", "time", "duration", "ease"}, tw);
            AnimationPlayer::Track track;
            // A missing "prop" arrives as an empty string, which ParseProp rejects as unknown, so
            // the key is required in effect.
            track.prop = ParseProp(Optional<std::string>(t, "prop", "", tw), tw);
            // Left unset rather than 0 when absent: Play and MakeTrack treat an explicit start of
            // 0 differently from no start at all.
            if (t.contains("from")) track.from = Number(t, "from", tw);
            track.to = Number(t, "to", tw);
            track.duration = Number(t, "duration", tw);
            if (t.contains("time")) track.time = Number(t, "time", tw);
            if (track.duration < 0 || track.time < 0)
                throw Bad(tw + ": time and duration cannot be negative");
            std::string ease =
                Optional<std::string>(t, "ease", std::string(Easing::Name(Easing::kDefault)), tw);
            auto e = Easing::FromName(ease);
            if (!e) throw Bad(tw + ": unknown ease \"" + ease + "\"");
            track.ease = *e;
            s.tracks.push_back(track);
        }
    }
    return s;
}

}  // namespace

// current_ and playing_ are left at their defaults, so a copy made in mid-clip reports an empty
// currentState() and moves nothing until its own Play.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : ComponentOf<AnimationPlayer>(other),
      states_(other.states_),
      playOnActivate_(other.playOnActivate_) {}

// The end-event callback holds a raw this pointer, so the sequence must not run on after the
// component.
AnimationPlayer::~AnimationPlayer() {
    playing_.Kill();
}

// Replaces in place, so names stay unique and FindState has one match at most.
void AnimationPlayer::AddState(State state) {
    for (auto& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

// The pointer leads into states_; a later AddState may move or overwrite what it points to, so
// don't keep it.
const AnimationPlayer::State* AnimationPlayer::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void AnimationPlayer::ApplyNow(Prop prop, float value) {
    Node* n = node();
    switch (prop) {
        case Prop::Scale:
            n->SetLocalScale({value, value, value});
            break;
        case Prop::Alpha:
            // A node without a Graphic is passed over quietly here; MakeTrack logs the error for
            // the same track.
            if (Graphic* g = n->GetComponent<Graphic>()) g->SetAlpha(value);
            break;
        case Prop::X:
        case Prop::Y: {
            // Reads the whole position first so that the other two coordinates keep their values.
            Vec3 p = n->localPosition();
            (prop == Prop::X ? p.x : p.y) = value;
            n->SetLocalPosition(p);
            break;
        }
    }
}

// Builds the tween for one track. The closures hold the node's id and look it up on each call,
// because a plain pointer would dangle if the node were destroyed while the tween still existed.
// An empty Tween means the track can't play.
Tween AnimationPlayer::MakeTrack(const Track& track) {
    Node* n = node();
    NodeId id = n->id();
    std::function<float()> get;
    std::function<void(float)> set;
    switch (track.prop) {
        case Prop::Scale:
            get = [id] {
                // x stands for the whole scale, since the setter writes one value to all three
                // axes; a node scaled (2, 1, 1) therefore becomes uniform, starting from 2.
                Node* m = Node::FromId(id);
                return m ? m->localScale().x : 0.0f;
            };
            set = [id](float v) {
                if (Node* m = Node::FromId(id)) m->SetLocalScale({v, v, v});
            };
            break;
        case Prop::Alpha: {
            Graphic* g = n->GetComponent<Graphic>();
            if (!g) {
                Log::Error("AnimationPlayer on " + n->Path() +
                           ": an alpha track needs an image or a label");
                return {};
            }
            // The graphic lives as long as its node, which the tween checks every step.
            get = [id, g] { return Node::FromId(id) ? g->alpha() : 0.0f; };
            set = [id, g](float v) {
                if (Node::FromId(id)) g->SetAlpha(v);
            };
            break;
        }
        case Prop::X:
        case Prop::Y: {
            bool isX = track.prop == Prop::X;
            get = [id, isX] {
                Node* m = Node::FromId(id);
                if (!m) return 0.0f;
                return isX ? m->localPosition().x : m->localPosition().y;
            };
            set = [id, isX](float v) {
                Node* m = Node::FromId(id);
                if (!m) return;
                Vec3 p = m->localPosition();
                (isX ? p.x : p.y) = v;
                m->SetLocalPosition(p);
            };
            break;
        }
    }
    Engine& engine = *n->engine();
    // With "from" the start is fixed now; without it the getter supplies the start, so a track at
    // 0.3 can carry on from where the one before it ended.
    Tween t = track.from ? Tween::FromTo(engine, set, *track.from, track.to, track.duration)
                         : Tween::To(engine, get, set, track.to, track.duration);
    return t.SetEase(track.ease).SetTarget(id);
}

bool AnimationPlayer::Play(const std::string& name) {
    const State* state = FindState(name);
    // These checks come before Kill, so a failed Play leaves the running clip and current_ as they
    // were.
    if (!node() || !node()->engine() || !state) {
        Log::Error("AnimationPlayer" + (node() ? " on " + node()->Path() : std::string()) +
                   (state ? ": not in a scene" : ": no state \"" + name + "\""));
        return false;
    }
    // The old clip has to stop before the opening values are written, or two clips would drive the
    // same properties.
    playing_.Kill();
    current_ = name;
    // Like a clip's curve before its first key: a property whose first track
    // gives a start value shows it from the clip's first moment.
    for (Prop prop : {Prop::Scale, Prop::Alpha, Prop::X, Prop::Y}) {
        const Track* first = nullptr;
        // Finds the earliest track of this property; on equal times the one listed first wins.
        // Only that track's "from" counts: with scale tracks at 0 (no "from") and 0.3 ("from"
        // 0.5), nothing is applied now. With a single one at 0.3 ("from" 0.5), the node shows 0.5
        // from the start.
        for (const Track& t : state->tracks)
            if (t.prop == prop && (!first || t.time < first->time)) first = &t;
        if (first && first->from) ApplyNow(prop, *first->from);
    }
    Sequence seq = Sequence::Create(*node()->engine());
    // A track that yields no tween is skipped, so an alpha track on a node without a Graphic
    // doesn't stop the others.
    for (const Track& track : state->tracks)
        if (Tween t = MakeTrack(track)) seq.Insert(track.time, t);
    seq.SetTarget(node()).SetIgnoreTimeScale(state->ignoreTimeScale);
    if (state->loop) seq.SetLoops(-1);
    if (!state->endEvent.empty()) {
        // Copied because the state in states_ may be replaced or moved by AddState while the clip
        // runs.
        std::string ev = state->endEvent;
        seq.OnStepComplete([this, ev] { SendEvent(ev); });
    }
    playing_ = seq;
    return true;
}

void AnimationPlayer::Stop() {
    playing_.Kill();
}

bool AnimationPlayer::IsPlaying() const {
    return playing_.IsActive();
}

void AnimationPlayer::SendEvent(const std::string& eventName) {
    // The tween only calls back while the node lives; a receiver may still
    // destroy it or change its components, so walk a snapshot and recheck.
    NodeId id = node()->id();
    std::vector<Component*> comps;
    for (auto& c : node()->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        Node* n = Node::FromId(id);
        // The node is gone, and this component with it, so no member may be touched after this
        // point.
        if (!n) return;
        bool attached = false;
        // Compares addresses only, as c may already be destroyed; it is dereferenced once it is
        // found among the current components.
        for (auto& p : n->components()) attached = attached || p.get() == c;
        auto* receiver = attached ? dynamic_cast<AnimEventReceiver*>(c) : nullptr;
        if (!receiver) continue;
        // An exception from one receiver is logged and the rest still get the event.
        try {
            receiver->OnAnimEvent(eventName);
        } catch (const std::exception& e) {
            Log::Error("AnimationPlayer: event \"" + eventName + "\" handler threw: " + e.what());
        } catch (...) {
            Log::Error("AnimationPlayer: event \"" + eventName +
                       "\" handler threw a non-standard exception");
        }
    }
}

void AnimationPlayer::Load(const nlohmann::json& props) {
    OnlyKeys(props, {"states", "playOnActivate"}, "the component");
    auto states = props.find("states");
    if (states != props.end()) {
        if (!states->is_array()) throw Bad("\"states\" must be an array");
        for (size_t i = 0; i < states->size(); ++i) AddState(ParseState((*states)[i], i));
    }
    // The present value is the fallback, so a description without the key keeps an earlier choice.
    // The check below comes after the states are added, so the name may refer to one from this
    // description or an earlier one.
    playOnActivate_ =
        Optional<std::string>(props, "playOnActivate", playOnActivate_, "the component");
    if (!playOnActivate_.empty() && !FindState(playOnActivate_))
        throw Bad("playOnActivate names no state: \"" + playOnActivate_ + "\"");
    // For a node that is already active, OnActivate has had its turn, so the clip is started here.
    if (node() && node()->activeInHierarchy() && !IsPlaying() && !playOnActivate_.empty())
        Play(playOnActivate_);
}

void AnimationPlayer::OnActivate() {
    // SetPlayOnActivate doesn't check its name; looking it up first means an unknown one is
    // ignored here without Play's error log.
    if (!playOnActivate_.empty() && FindState(playOnActivate_)) Play(playOnActivate_);
}

void AnimationPlayer::OnDeactivate() {
    Stop();
}

}  // namespace vl
