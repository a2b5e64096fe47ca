/*
 * Plays whole runs through the screen: it reads labels and positions from active nodes, taps
 * through the event system and moves game time forward itself. PlayRun resets the state of a run,
 * StartRun gets it going, and PlayFloors repeats Tick and answers whatever dialog or bar is up,
 * leaving the bar to the policy. Tick also does the checking: labels, blows, saves and signs of a
 * standstill. NewLook follows each tap and each advance, since both can change the scene, and a
 * failed check leaves the run by an exception.
 */
#include "bot/bot.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <nlohmann/json.hpp>
#include <cctype>
#include <charconv>
#include <sstream>

#include "bot/bot_policy.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/save_store.h"
#include "platform/text.h"

namespace {

// One blow, lunge to the next lunge, lasts 0.7 s of game time; two chains
// side by side lunge closer together. A little under, for the look's grain.
constexpr double kBlowGap = 0.6;

}  // namespace

// Drops markup tags: "<b>12</b>" becomes "12". A '<' with no '>' after it is ordinary text, so
// "a<b" is kept whole.
std::string Bot::Plain(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            if (close == std::string::npos) {
                out.append(s, i, std::string::npos);
                break;
            }
            i = close;
            continue;
        }
        out += s[i];
    }
    return out;
}

// Reads the whole number at the end of the text, past trailing spaces: "Gold 120 " gives 120. Text
// that doesn't end in a digit gives the fallback.
int Bot::TrailingInt(const std::string& s, int fallback) {
    std::size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
    if (begin == end) return fallback;
    // A minus right before the digits counts as their sign, even after other text: "x-5" gives -5.
    if (begin > 0 && s[begin - 1] == '-') --begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    // A number too large for int makes from_chars report an error, and the fallback is returned
    // rather than a cut-off value.
    return ec == std::errc() && ptr == s.data() + end ? value : fallback;
}

const char* Bot::PolicyName(Policy p) {
    switch (p) {
        case Policy::Careful: return "careful";
        case Policy::Frugal: return "frugal";
        case Policy::Naive: break;
    }
    return "naive";
}

// Names must match exactly; for an unknown one `out` keeps its old value.
bool Bot::ParsePolicy(const std::string& s, Policy& out) {
    if (s == "naive") out = Policy::Naive;
    else if (s == "careful") out = Policy::Careful;
    else if (s == "frugal") out = Policy::Frugal;
    else return false;
    return true;
}

// The spots are only paths at this point, so none of the nodes has to exist yet. SpotAt already
// fills spots_ while the members are being initialized, so spots_ must be declared ahead of the
// spot members.
Bot::Bot(vl::Engine& engine, Config config)
    : engine_(&engine),
      config_(config),
      policy_(BotPolicy::Make(config.policy)),
      rng_(config.seed ^ 0x9e3779b97f4a7c15ull),
      normal_(SpotAt("Canvas/UINormal")),
      dialogs_(SpotAt(kDialogs)),
      map_(SpotAt(kMap)),
      goldTxt_(SpotAt(std::string(kMap) + "/topUI/gold/goldTxt")),
      startCounter_(SpotAt(std::string(kStart) + "/diamond/Txt")),
      talentCounter_(SpotAt(std::string(kTalents) + "/titleBar/diamond/Txt")),
      heroHp_(SpotAt(std::string(kMap) + "/HeroPre/HpBar/Txt")),
      heroAvatar_(SpotAt(std::string(kMap) + "/HeroPre/Avator")),
      bar_(SpotAt(std::string(kMap) + "/BattleEndUI")),
      nextBtn_(SpotAt(std::string(kMap) + "/BattleEndUI/NextBtn")),
      allFloor_(SpotAt(std::string(kMap) + "/AllFloor")),
      startBtn_(SpotAt(std::string(kStart) + "/startGameBtn")),
      result_(SpotAt(std::string(kDialogs) + "/PassLvlDlg")),
      upStar_(SpotAt(std::string(kDialogs) + "/ChooseUpStarDlg")),
      heroName_(SpotAt(std::string(kMap) + "/HeroPre/Avator/NameTxt")) {
    // Lists the spots that See() settles at every look, parents before children. Each chain climbs
    // until it meets a spot already listed and is then added in reverse: for the gold label, with
    // the map listed before it, that adds topUI, gold, goldTxt.
    for (Spot* s : {&normal_, &dialogs_, &map_, &goldTxt_, &startCounter_, &talentCounter_, &heroHp_, &heroAvatar_,
                    &bar_, &nextBtn_}) {
        std::vector<Spot*> chain;
        for (Spot* p = s; p && std::find(seen_.begin(), seen_.end(), p) == seen_.end(); p = p->up)
            chain.push_back(p);
        seen_.insert(seen_.end(), chain.rbegin(), chain.rend());
    }
    // The callback only notes that a save happened; the record is read back later, in Tick,
    // outside the store's own call.
    vl::SaveStore::Current().SetOnChange([this] {
        saved_ = true;
        ++saves_;
    });
}

// The callback holds `this`, so it must not outlive the bot.
Bot::~Bot() { vl::SaveStore::Current().SetOnChange(nullptr); }

// --- observing ---

namespace {

// Gives the label functions something lasting to return by reference when there is no label.
const std::string kNoText;

// The first label on `n` or below it, in tree order, skipping inactive
// nodes; `n` itself is known to be active.
const vl::Text* FirstText(const vl::Node& n) {
    for (const auto& c : n.components())
        if (c->Is(vl::Component::kText)) return static_cast<const vl::Text*>(c.get());
    for (int i = 0, count = n.childCount(); i < count; ++i) {
        const vl::Node& c = *n.child(i);
        if (!c.activeSelf()) continue;
        if (const vl::Text* t = FirstText(c)) return t;
    }
    return nullptr;
}

// T must be the class that `kind` marks, because static_cast checks nothing.
template <class T>
const T* OwnComponent(const vl::Node& n, vl::Component::Kind kind) {
    for (const auto& c : n.components())
        if (c->Is(kind)) return static_cast<const T*>(c.get());
    return nullptr;
}

// Whether `n`, found under the active node `under`, is active too.
bool ActiveUnder(const vl::Node& n, const vl::Node& under) {
    // `under` must be `n` or one of its ancestors, or the walk never meets its end mark. `under`
    // itself is not tested.
    for (const vl::Node* p = &n; p != &under; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// The active nodes named `name` at or under an active `n`, in tree order.
void CollectNamed(vl::Node& n, std::string_view name, std::vector<vl::Node*>& out) {
    // The search goes on below a match, so nested nodes of the same name are all collected.
    if (n.name() == name) out.push_back(&n);
    for (int i = 0, count = n.childCount(); i < count; ++i)
        if (vl::Node* c = n.child(i); c->activeSelf()) CollectNamed(*c, name, out);
}

}  // namespace

// Returns the one spot for a path, making it and its parents on first use: "Canvas/UINormal"
// becomes a spot UINormal whose `up` is the spot Canvas. Spots are held by unique_ptr, so
// references to them stay good while the map grows.
Bot::Spot& Bot::SpotAt(std::string_view path) const {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (auto it = spots_.find(path); it != spots_.end()) return *it->second;
    auto spot = std::make_unique<Spot>();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        spot->name = std::string(path);
    } else {
        spot->up = &SpotAt(path.substr(0, slash));
        spot->name = std::string(path.substr(slash + 1));
    }
    return *spots_.emplace(std::string(path), std::move(spot)).first->second;
}

inline void Bot::Settle(Spot& s, vl::Node* up, std::uint64_t version) const {
    // Active in the hierarchy: active itself, under an active node (which is
    // where it was found, unless the scene changed shape since).
    vl::Node* n = nullptr;
    if (up) {
        // While the structure version stands still, the remembered id is enough, and a failed
        // search is remembered as well. Any change of shape forces a new search by name.
        if (s.version == version) {
            n = vl::Node::FromId(s.id);
        } else {
            n = s.name.empty() ? up : up->Find(s.name);
            s.id = n ? n->id() : vl::NodeId{};
            s.version = version;
            s.text = n ? OwnComponent<vl::Text>(*n, vl::Component::kText) : nullptr;
            s.image = n ? OwnComponent<vl::Image>(*n, vl::Component::kImage) : nullptr;
        }
    }
    // Asked every time, because the remembered result says where the node is, not whether it is
    // switched on.
    s.active = n && n->activeSelf() ? n : nullptr;
    s.lookAt = lookSerial_;
}

vl::Node* Bot::LookAt(Spot& s) const {
    vl::Node* root = engine_->root();
    // Going through the parent's own look makes a spot inactive as soon as any node above it is
    // inactive.
    vl::Node* up = s.up ? Active(*s.up) : (root->activeSelf() ? root : nullptr);
    Settle(s, up, engine_->nodes().structureVersion());
    return s.active;
}

const std::string& Bot::LabelAt(Spot& s) const {
    vl::Node* n = Active(s);
    if (!n) return kNoText;
    // A text on the node itself is remembered. One further down is searched for each time, as the
    // answer depends on which children are active now.
    if (s.text) return s.text->text();
    const vl::Text* t = FirstText(*n);
    return t ? t->text() : kNoText;
}

// Like a spot, but relative to a node that can change, such as the current floor, so the memory
// also depends on the id of `under`. The result may be inactive; callers check that themselves.
vl::Node* Bot::Find(Below& b, vl::Node* under) const {
    if (!under) return nullptr;
    const std::uint64_t version = engine_->nodes().structureVersion();
    if (b.version == version && b.under == under->id()) return vl::Node::FromId(b.id);
    vl::Node* n = under->Find(b.path);
    b.under = under->id();
    b.id = n ? n->id() : vl::NodeId{};
    b.version = version;
    b.text = n ? OwnComponent<vl::Text>(*n, vl::Component::kText) : nullptr;
    return n;
}

const std::string& Bot::LabelAt(Below& b, vl::Node* under) const {
    vl::Node* n = Find(b, under);
    if (!n || !ActiveUnder(*n, *under)) return kNoText;
    if (b.text) return b.text->text();
    const vl::Text* t = FirstText(*n);
    return t ? t->text() : kNoText;
}

// Parses again only when the text differs from the last one. The `read` flag forces the first
// parse even if the text happens to equal the reading's initial one. A result of -1 means no
// number was found.
int Bot::ValueOf(const std::string& text, Reading& r) {
    if (!r.read || r.text != text) {
        r.text = text;
        r.value = TrailingInt(Plain(text), -1);
        r.read = true;
    }
    return r.value;
}

vl::Node* Bot::Active(std::string_view path) const { return Active(SpotAt(path)); }

std::string Bot::LabelOf(const vl::Node* n) {
    if (!n || !n->activeInHierarchy()) return {};
    const vl::Text* t = FirstText(*n);
    return t ? t->text() : std::string{};
}

std::string Bot::Label(std::string_view path) const { return LabelAt(SpotAt(path)); }

std::vector<vl::Node*> Bot::ActiveNamed(vl::Node* under, std::string_view name) const {
    std::vector<vl::Node*> out;
    if (under && under->activeInHierarchy()) CollectNamed(*under, name, out);
    return out;
}

// Gathers the figures once per look; further calls return the same reading until it is marked
// stale. The floor is left to SeeFloor, so that its search runs only when somebody asks.
const Bot::Sight& Bot::See() const {
    Sight& s = sight_;
    if (s.fresh) return s;
    s.fresh = true;
    s.floorRead = false;
    vl::Node* root = engine_->root();
    vl::Node* rootActive = root->activeSelf() ? root : nullptr;
    const std::uint64_t version = engine_->nodes().structureVersion();
    // Relies on the parents-first order of seen_: the parent's `active` already belongs to this
    // look.
    for (Spot* spot : seen_) Settle(*spot, spot->up ? spot->up->active : rootActive, version);
    s.map = Active(map_);
    s.goldLabel = Active(goldTxt_);
    // -1 stands both for a missing label and for an unreadable one; the node pointer kept beside
    // it lets CheckShown tell them apart.
    s.gold = s.goldLabel ? ValueOf(LabelAt(goldTxt_), goldRead_) : -1;
    s.startCounter = Active(startCounter_);
    s.diamonds = s.startCounter ? ValueOf(LabelAt(startCounter_), startRead_) : -1;
    s.talentCounter = Active(talentCounter_);
    s.talentDiamonds = s.talentCounter ? ValueOf(LabelAt(talentCounter_), talentRead_) : -1;
    // An address, not a copy: good for this look only, which is why TakeLook copies the text.
    s.heroHp = &LabelAt(heroHp_);
    s.heroAvatar = Active(heroAvatar_);
    s.bar = Active(bar_);
    // The bar counts as in when it is within 1 unit of x = 0 and its button is active and
    // practically opaque. At x = 40, still sliding, it does not count.
    vl::Node* next = Active(nextBtn_);
    // A closed choice is dimmed.
    s.barIn = s.bar && next && std::fabs(s.bar->localPosition().x) <= 1 &&
              (!nextBtn_.image || nextBtn_.image->alpha() > 0.99f);
    return s;
}

vl::Node* Bot::SeeFloor() const {
    const Sight& s = See();
    // The floor number can go up without a new look, so the result is tied to the number it was
    // searched for.
    if (!s.floorRead || s.floorFor != floor_) {
        sight_.floorRead = true;
        sight_.floorFor = floor_;
        sight_.floor = FindCurrentFloor();
    }
    return s.floor;
}

int Bot::GoldShown() const { return See().gold; }
int Bot::DiamondsShown() const { return See().diamonds; }
bool Bot::BarIn() const { return See().barIn; }
vl::Node* Bot::CurrentFloor() const { return SeeFloor(); }

// A floor view shows the floor the run stands on when its number says so.
bool Bot::ShowsFloor(vl::Node* f) const {
    vl::Node* num = f ? f->Find("FloorNum") : nullptr;
    if (!num || !f->activeInHierarchy()) return false;
    // Compares the whole label, so on floor 1 a view labelled for floor 11 does not match.
    return Plain(LabelOf(num)) == "第" + std::to_string(floor_) + "层";
}

vl::Node* Bot::FindCurrentFloor() const {
    // The floor found at the last look, while it still shows this floor: its
    // label is read again, and parsed again only when it changed.
    if (vl::Node* f = vl::Node::FromId(floorSeen_)) {
        if (Find(floorNum_, f) && f->activeInHierarchy()) {
            const std::string& shown = LabelAt(floorNum_, f);
            if (floorShownFor_ == floor_ && shown == floorShown_) return f;
            if (ShowsFloor(f)) {
                floorShown_ = shown;
                floorShownFor_ = floor_;
                return f;
            }
        }
    }
    std::vector<vl::Node*> floors;
    if (vl::Node* all = Active(allFloor_)) CollectNamed(*all, "Floor", floors);
    for (vl::Node* f : floors)
        if (ShowsFloor(f)) {
            floorSeen_ = f->id();
            // The run's floors start at 1, so 0 matches none: the next look goes through
            // ShowsFloor once more and then stores the label for the quick comparison.
            floorShownFor_ = 0;
            return f;
        }
    return nullptr;
}

void Bot::TakeLook(Look& out) const {
    const Sight& s = See();
    out.screens.clear();
    for (Spot* layer : {&normal_, &dialogs_})
        if (vl::Node* l = Active(*layer))
            for (int i = 0, count = l->childCount(); i < count; ++i)
                if (l->child(i)->activeSelf()) out.screens.push_back(l->child(i)->id());
    out.heroHp = *s.heroHp;
    out.monsterHp = LabelAt(monsterHp_, SeeFloor());
    out.gold = s.gold;
    out.diamonds = s.diamonds;
    // Rounded to whole units, so a tiny drift of the bar doesn't pass for a change on screen.
    out.barX = s.bar ? std::lround(s.bar->localPosition().x) : 0;
}

std::string Bot::Look::Describe() const {
    return std::to_string(screens.size()) + " screens open, hero " + heroHp + ", monster " + monsterHp +
           ", gold " + std::to_string(gold) + ", diamonds " + std::to_string(diamonds) + ", bar at " +
           std::to_string(barX);
}

// --- acting ---

void Bot::Fail(const std::string& why) const {
    std::ostringstream s;
    s << "bot (" << PolicyName(config_.policy) << ", difficulty " << config_.difficulty << ", seed "
      << config_.seed << "), run " << run_ << ", floor " << floor_ << ", at "
      << std::lround(clock_ - runStart_) << " s: " << why;
    // Fail doesn't return; callers count on that and use the checked value on the very next line.
    throw BotFailure(s.str());
}

void Bot::Tap(vl::Node* n, const char* what) {
    if (!n) Fail(std::string("no ") + what + " on screen to tap");
    const bool reached = engine_->events().TapNode(n);
    NewLook();
    if (!reached) Fail(std::string("the tap on ") + what + " reached nothing");
}

// For taps that may miss, as on a dialog still popping in: the caller gets the result instead of a
// failure. `n` must not be null here.
bool Bot::TryTap(vl::Node* n) {
    const bool reached = engine_->events().TapNode(n);
    NewLook();
    return reached;
}

void Bot::NextFloor() {
    // A failed tap throws, so the bot's floor count rises only after a tap that landed. ShowsFloor
    // depends on this count to recognize the current floor.
    TapPath(std::string(kMap) + "/BattleEndUI/NextBtn");
    ++floor_;
    sweepsHere_ = 0;
}

void Bot::Sweep() {
    TapPath(std::string(kMap) + "/BattleEndUI/CleanBtn");
    // A count above 0 marks the next fight as a sweep, which EndFight leaves out of the record.
    ++sweepsHere_;
}

void Bot::TapPath(const std::string& path) {
    std::string why;
    const bool reached = engine_->events().TapPath(path, &why);
    NewLook();
    if (!reached) Fail("tap " + path + ": " + why);
}

void Bot::Tick() {
    // The clock adds up what the engine says it advanced, so every time measured here is game
    // time, not real time.
    clock_ += engine_->AdvanceToNextEvent(kLook);
    NewLook();
    CheckShown();
    // Gold is counted at every look, so that a drop paid while the bot waits
    // on the choice bar is not netted against the devour that follows it.
    if (const int gold = See().gold; gold >= 0 && record_) {
        // Only rises count as earnings: readings of 100, 130, 90 and 95 add 30 and 5, so 35 earned
        // with 95 left. The first reading just sets the starting point.
        if (lastGold_ >= 0 && gold > lastGold_) record_->goldEarned += gold - lastGold_;
        lastGold_ = gold;
        record_->goldLeft = gold;
    }
    WatchBlows();
    // The record is read back and checked at the first save of each floor
    // (and at the end of the run): a run writes it every few seconds of play,
    // and the screens' own figures are checked at every look anyway.
    if (saved_) {
        saved_ = false;
        if (checkedFloor_ != floor_) {
            checkedFloor_ = floor_;
            CheckSave();
        }
    }
    TakeLook(look_);
    if (!(look_ == lastLook_)) {
        // The new look becomes the last one, and the old one's buffers go back to look_ to be
        // filled again.
        std::swap(lastLook_, look_);
        lastChange_ = clock_;
    } else if (clock_ - lastChange_ > config_.watchdogSeconds) {
        Fail("stuck: nothing on screen changed for " + std::to_string(std::lround(clock_ - lastChange_)) +
             " s (" + lastLook_.Describe() + ")");
    }
    if (clock_ - runStart_ > config_.runLimitSeconds) Fail("the run never ends");
}

void Bot::Wait(double seconds) {
    // Waits by ticking, so every check still runs and may fail during a wait. The small tolerance
    // avoids an extra tick when the summed steps land a hair short.
    const double until = clock_ + seconds;
    while (clock_ < until - 1e-9) Tick();
}

void Bot::CheckShown() const {
    const Sight& s = See();
    // A missing gold label is fine; one that is shown but has no number, or a negative one, is
    // not.
    if (s.gold < 0 && s.map && s.goldLabel) Fail("the gold label reads " + LabelAt(goldTxt_));
    if ((s.startCounter && s.diamonds < 0) || (s.talentCounter && s.talentDiamonds < 0))
        Fail("a diamond counter reads " + LabelAt(s.startCounter && s.diamonds < 0 ? startCounter_ : talentCounter_));
}

// A figure lunges toward its opponent (the hero to the right, the monster to
// the left) at the start of its blow; a knock-back pushes it the other way.
void Bot::WatchBlows() {
    vl::Node* hero = See().heroAvatar;
    // The floor view is active when it shows the floor at all.
    vl::Node* f = hero ? SeeFloor() : nullptr;
    vl::Node* monster = Find(monsterAvatar_, f);
    // Half a unit from rest tells a lunge from standing still, and the direction tells it from a
    // knock-back.
    const bool heroNow = hero && hero->localPosition().x > 0.5f;
    const bool monsterNow = monster && ActiveUnder(*monster, *f) && monster->localPosition().x < -0.5f;
    if (heroNow && !heroLunging_) {
        // The hero strikes first in every round: its lunges count the rounds.
        if (!inFight_) {
            inFight_ = true;
            sweepFight_ = sweepsHere_ > 0;
            fightRounds_ = 0;
            // The round's wait before the first blow belongs to the fight.
            fightStart_ = clock_ - 0.2;
        }
        ++fightRounds_;
    }
    // A blow is counted at the look where a lunge first shows, not while it lasts. Starts at 10.0
    // and 10.7 s pass; 10.0 and 10.4 s are 0.4 s apart, under kBlowGap, and fail.
    if ((heroNow && !heroLunging_) || (monsterNow && !monsterLunging_)) {
        if (clock_ - lastLunge_ < kBlowGap)
            Fail("two blows began " + std::to_string(clock_ - lastLunge_) +
                 " s of game time apart: more than one blow chain is running");
        lastLunge_ = clock_;
    }
    // Stored last, as the tests above need the state of the look before.
    heroLunging_ = heroNow;
    monsterLunging_ = monsterNow;
}

void Bot::EndFight() {
    // PlayFloors calls this at every look while the bar is in; after the first call there is no
    // fight left to close.
    if (!inFight_) return;
    inFight_ = false;
    if (sweepFight_ || !record_) return;
    // A floor fought again after a revive keeps its first fight.
    for (const RunRecord::Fight& f : record_->fights)
        if (f.floor == floor_) return;
    record_->fights.push_back({floor_, fightRounds_, clock_ - fightStart_});
}

namespace {

// The whole numbers at the top of a record, read off its text without
// building the record: what the read-back checks, at a fraction of a parse.
class TopNumbers {
  public:
    using json = nlohmann::json;
    static constexpr std::array<const char*, 3> kNames = {"gold", "diamond", "floorNum"};
    std::array<std::optional<long long>, kNames.size()> values;

    // False when the text is not JSON or not an object.
    bool Read(const std::string& text) { return json::sax_parse(text, this) && object_; }

    // Each handler returns true to keep the parser going. A value that isn't a whole number is
    // stored as empty, so CheckSave reports the field as absent.
    bool null() { return Value({}); }
    bool boolean(bool) { return Value({}); }
    bool number_integer(json::number_integer_t v) { return Value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value(static_cast<long long>(v)); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value({}); }
    bool string(json::string_t&) { return Value({}); }
    bool binary(json::binary_t&) { return Value({}); }
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k) {
        // Depth 1 is directly inside the outer object. In {"gold":5,"a":{"gold":9}} the inner key
        // comes at depth 2 and is ignored, so gold stays 5.
        if (depth_ == 1) {
            wanted_ = -1;
            for (std::size_t i = 0; i < kNames.size(); ++i)
                if (k == kNames[i]) wanted_ = static_cast<int>(i);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    // A value at the top level, under the last key (a later key of the same
    // name wins, as in the parsed record).
    bool Value(std::optional<long long> v) {
        if (depth_ == 1 && wanted_ >= 0) values[static_cast<std::size_t>(wanted_)] = v;
        // The key is used up by its value and must not claim a later one.
        if (depth_ == 1) wanted_ = -1;
        return true;
    }
    bool Open(bool object) {
        // The outermost bracket decides whether the record is an object; an array there makes Read
        // return false. A nested container is itself the value of its key and is booked before the
        // depth goes up.
        if (depth_ == 0) object_ = object;
        else Value({});
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    int wanted_ = -1;
    bool object_ = false;
};

}  // namespace

void Bot::CheckSave() const {
    std::optional<std::string> text = vl::SaveStore::Current().Read("save");
    if (!text) Fail("no save record after a save");
    TopNumbers record;
    if (!record.Read(*text)) Fail("the save record is not JSON");
    // The index follows the order of kNames: 0 is gold, 1 diamond, 2 floorNum.
    auto field = [&](std::size_t i) {
        if (!record.values[i]) Fail(std::string("the save record has no ") + TopNumbers::kNames[i]);
        return *record.values[i];
    };
    if (field(0) < 0) Fail("the save record holds negative gold");
    if (field(1) < 0) Fail("the save record holds negative diamonds");
    const long long floor = field(2);
    if (floor < 0 || floor > kLastFloor) Fail("the save record stands on floor " + std::to_string(floor));
}

// --- phases ---

void Bot::StartRun(RunRecord& r) {
    for (double t = 0; !Active(startBtn_) && !Active(map_); t += kLook) {
        if (t > 10) Fail("neither the start screen nor a run is up");
        Tick();
    }
    if (Active(map_)) return;  // straight into a run
    Wait(0.3);
    const int before = DiamondsShown();
    policy_->BeforeRun(*this, r);
    // Holds minus the balance left after shopping; PlayFloors adds the final counter. With 50
    // before, 20 spent and 45 at the end, -(50 - 20) + 45 gives 15 gained.
    r.diamondsGained = -(before - r.diamondsSpent);  // completed at the end of the run
    TapPath(std::string(kStart) + "/startGameBtn");
    Wait(0.5);
    // The button may lead straight into the run; only when the map isn't up is a difficulty choice
    // expected.
    if (!Active(map_)) {
        vl::Node* dlg = Active(std::string(kDialogs) + "/DifficultyDlg");
        if (!dlg) Fail("the start button opened neither a run nor the difficulty choice");
        std::vector<vl::Node*> cells = ActiveNamed(dlg, "DiffCell");
        // Turns the difficulty, counted from 1, into an index within the cells: with five cells, 3
        // gives index 2 and 9 gives index 4.
        int pick = std::clamp(config_.difficulty, 1, static_cast<int>(cells.size())) - 1;
        // A locked difficulty shows its lock: fall back to the hardest open one.
        auto locked = [&](int i) {
            vl::Node* lock = cells[static_cast<std::size_t>(i)]->Find("up/lockIco");
            return lock && lock->activeInHierarchy();
        };
        while (pick > 0 && locked(pick)) --pick;
        // Records the difficulty really taken, which may be lower than the one configured.
        r.difficulty = pick + 1;
        Tap(cells.empty() ? nullptr : cells[static_cast<std::size_t>(pick)]->Find("chooseBtn"),
            "a difficulty");
    }
    for (double t = 0; !Active(map_); t += kLook) {
        if (t > 5) Fail("the run screen does not come up");
        Tick();
    }
}

// Handles one thing per look, in a fixed order: the result dialog ends the run, a star-up choice
// comes next, and the bar goes to the policy only when neither is open.
void Bot::PlayFloors(RunRecord& r) {
    for (;;) {
        Tick();
        r.floor = std::max(r.floor, floor_);
        if (r.hero.empty()) r.hero = Plain(LabelAt(heroName_));

        // The choice bar coming in is the sign that the floor's fight is over.
        if (BarIn()) EndFight();
        if (vl::Node* result = Active(result_)) {
            // The HP label as the last blow left it, before anything heals.
            const std::string hp = Plain(LabelAt(heroHp_));
            EndFight();
            Wait(0.5);
            r.cleared = Active(std::string(kDialogs) + "/PassLvlDlg/succContentTxt") != nullptr;
            // For a label of "30/120" the parts around the slash give 30 and 120, so a share of
            // 0.25. It is kept for cleared runs only.
            if (const std::size_t slash = hp.find('/'); r.cleared && slash != std::string::npos) {
                const int now = TrailingInt(hp.substr(0, slash), -1), max = TrailingInt(hp.substr(slash + 1), 0);
                if (now >= 0 && max > 0) r.hpShareEnd = static_cast<double>(now) / max;
            }
            Tap(result->Find("CloseBtn"), "the result's close button");
            for (double t = 0; !Active(startBtn_); t += kLook) {
                if (t > 10) Fail("the result does not lead back to the start screen");
                Tick();
            }
            Wait(0.3);
            r.diamondsGained += DiamondsShown();
            // The final record is checked whether or not this floor's save was checked before.
            CheckSave();
            return;
        }
        if (vl::Node* up = Active(upStar_)) {
            // The dialog pops in; a tap lands once it stands.
            bool tapped = false;
            for (int tries = 0; tries < 8 && !tapped && Active(upStar_); ++tries) {
                Wait(0.3);
                // Takes the first star button that a tap reaches, and tries the close button if
                // none can be reached.
                for (vl::Node* b : ActiveNamed(up, "UpBtn"))
                    if ((tapped = TryTap(b))) break;
                if (!tapped)
                    if (vl::Node* close = up->Find("CloseBtn"); close && close->activeInHierarchy())
                        tapped = TryTap(close);
            }
            // A dialog that has gone by itself in the meantime is no failure.
            if (!tapped && Active(upStar_))
                Fail("no tap reaches the star-up choice");
            Wait(0.3);
            // Starts over with a fresh look, since the tap may have brought up another dialog.
            continue;
        }
        if (BarIn()) policy_->OnBar(*this, r);
    }
}

Bot::RunRecord Bot::PlayRun(int number) {
    run_ = number;
    NewLook();
    runStart_ = clock_;
    lastChange_ = clock_;
    floor_ = 1;
    // Matches no floor, so the first save of the run gets checked.
    checkedFloor_ = -1;
    sweepsHere_ = 0;
    // Marks gold as not yet read, so what the run starts with isn't counted as earned.
    lastGold_ = -1;
    policy_->OnRunStart();
    inFight_ = false;
    RunRecord r;
    r.number = number;
    r.difficulty = config_.difficulty;
    // Lets Tick and EndFight write into this run's record while it is being played.
    record_ = &r;
    StartRun(r);
    PlayFloors(r);
    record_ = nullptr;
    r.gameSeconds = clock_ - runStart_;
    return r;
}
