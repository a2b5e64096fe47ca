#include "bot/careful_policy.h"

#include <algorithm>
#include <random>

#include "platform/node.h"

namespace {

constexpr const char* kHeroes = "Canvas/UINormal/ChooseHeroPanel";
constexpr const char* kWish = "Canvas/DialogUI/ChooseWishDlg";
// Gold the run panel shows and takes.
constexpr int kEatCost = 30;
constexpr int kCleanCost = 10;
// The drop's gold reaches the label 1.6 s after the last blow.
constexpr double kDropWait = 2.0;
// The star larva gives a star and takes no slot.
constexpr const char* kLarva = "噬星幼虫";
constexpr std::size_t kSlots = 5;

}  // namespace

void CarefulPolicy::OnRunStart() {
    devouredHere_ = devourRefusedHere_ = wishHere_ = dropWaited_ = false;
    eaten_.clear();
}

void CarefulPolicy::Next(Bot& bot) {
    bot.NextFloor();
    devouredHere_ = devourRefusedHere_ = wishHere_ = dropWaited_ = false;
}

std::size_t CarefulPolicy::KindsHeld() const {
    return static_cast<std::size_t>(std::count_if(
        eaten_.begin(), eaten_.end(), [](const std::string& k) { return k != kLarva; }));
}

void CarefulPolicy::CloseSlidePanel(Bot& bot, const char* panel) {
    bot.TapPath(std::string(panel) + "/titleBar/CloseBtn");
    for (double t = 0; !bot.Active(Bot::kStart) || bot.Active(panel); t += Bot::kLook) {
        if (t > 5) bot.Fail(std::string("the panel ") + panel + " does not close");
        bot.Tick();
    }
    bot.Wait(0.3);
}

// Between runs the careful player has a goal: one hero it saves up for, or
// talent levels. A goal reached (or out of reach for good) makes way for a
// new one, drawn from what is left.
void CarefulPolicy::BeforeRun(Bot& bot, Bot::RunRecord& r) {
    PickHero(bot, r);
    if (goalSet_ && !goal_.empty()) return;  // saving for a hero
    const bool topped = BuyTalents(bot, r);
    if (topped || !goalSet_ || r.diamondsSpent > 0) goalSet_ = false;
}

// Buys talent levels, the cheapest first, while the diamonds last. True when
// every talent is at its top level.
bool CarefulPolicy::BuyTalents(Bot& bot, Bot::RunRecord& r) {
    if (bot.DiamondsShown() <= 0) return false;
    bot.TapPath(std::string(Bot::kStart) + "/giftBtn");
    bot.Wait(0.6);
    const std::string counter = std::string(Bot::kTalents) + "/titleBar/diamond/Txt";
    bool anyLeft = false;
    for (bool bought = true; bought;) {
        bought = false;
        anyLeft = false;
        const int diamonds = Bot::TrailingInt(bot.Label(counter), -1);
        // The cheapest level first; among equals, any.
        std::vector<vl::Node*> cells = bot.ActiveNamed(bot.Active(Bot::kTalents), "TalentCell");
        std::shuffle(cells.begin(), cells.end(), bot.rng());
        std::stable_sort(cells.begin(), cells.end(), [](vl::Node* a, vl::Node* b) {
            return Bot::TrailingInt(Bot::LabelOf(a->Find("price")), 1 << 30) <
                   Bot::TrailingInt(Bot::LabelOf(b->Find("price")), 1 << 30);
        });
        for (vl::Node* cell : cells) {
            const int price = Bot::TrailingInt(Bot::LabelOf(cell->Find("price")), 0);
            vl::Node* btn = cell->Find("lvlUpBtn");
            if (price <= 0 || !btn || !btn->activeInHierarchy()) continue;
            anyLeft = true;
            if (price > diamonds) break;
            // A cell scrolled out of the view takes no tap; the next one may.
            if (!bot.TryTap(btn)) continue;
            bot.Wait(0.2);
            const int after = Bot::TrailingInt(bot.Label(counter), -1);
            if (after != diamonds - price)
                bot.Fail("a talent of " + std::to_string(price) + " took the diamonds from " +
                         std::to_string(diamonds) + " to " + std::to_string(after));
            r.diamondsSpent += price;
            r.bought.push_back(Bot::Plain(Bot::LabelOf(cell->Find("tName"))) + "@" +
                               std::to_string(price));
            bought = true;
            break;
        }
    }
    CloseSlidePanel(bot, Bot::kTalents);
    return !anyLeft;
}

void CarefulPolicy::PickHero(Bot& bot, Bot::RunRecord& r) {
    bot.TapPath(std::string(Bot::kStart) + "/chooseHeroBtn");
    for (double t = 0; !bot.Active(kHeroes); t += Bot::kLook) {
        if (t > 5) bot.Fail("the heroes do not open");
        bot.Tick();
    }
    bot.Wait(0.6);
    const std::string counter = std::string(kHeroes) + "/titleBar/diamond/Txt";
    const std::string unlock = std::string(kHeroes) + "/unlockBtn";
    // Look at every hero as a player would: tap it, read the panel.
    struct Seen {
        vl::Node* cell;
        std::string name;
        int price;  // 0 when owned
    };
    std::vector<Seen> heroes;
    for (vl::Node* cell : bot.ActiveNamed(bot.Active(kHeroes), "HeroCell")) {
        if (!bot.TryTap(cell)) continue;
        bot.Wait(0.1);
        const std::string name =
            Bot::Plain(bot.Label(std::string(kHeroes) + "/container/heroDetailNmTxt"));
        const int price =
            bot.Active(unlock) ? Bot::TrailingInt(bot.Label(unlock + "/doPrice"), 0) : 0;
        heroes.push_back({cell, name, price});
    }
    if (heroes.empty()) bot.Fail("no hero to look at");
    if (!goalSet_) {
        std::vector<std::string> choices{""};  // talents, twice as likely as any one hero
        choices.push_back("");
        for (const Seen& h : heroes)
            if (h.price > 0) choices.push_back(h.name);
        goal_ =
            choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(bot.rng())];
        goalSet_ = true;
    }
    for (Seen& h : heroes) {
        if (h.name != goal_ || h.price <= 0) continue;
        const int diamonds = Bot::TrailingInt(bot.Label(counter), -1);
        if (diamonds < h.price) break;
        bot.Tap(h.cell, "the hero saved for");
        bot.Wait(0.1);
        bot.TapPath(unlock);
        bot.Wait(0.3);
        const int after = Bot::TrailingInt(bot.Label(counter), -1);
        if (after != diamonds - h.price)
            bot.Fail("a hero of " + std::to_string(h.price) + " took the diamonds from " +
                     std::to_string(diamonds) + " to " + std::to_string(after));
        r.diamondsSpent += h.price;
        r.bought.push_back(h.name + "@" + std::to_string(h.price));
        h.price = 0;
        goalSet_ = false;
    }
    // Play one of the heroes owned; any of them, so that each gets its runs.
    std::vector<Seen*> owned;
    for (Seen& h : heroes)
        if (h.price == 0) owned.push_back(&h);
    if (owned.empty()) bot.Fail("no hero is owned");
    Seen* pick = owned[std::uniform_int_distribution<std::size_t>(0, owned.size() - 1)(bot.rng())];
    bot.Tap(pick->cell, "a hero owned");
    bot.Wait(0.1);
    CloseSlidePanel(bot, kHeroes);
}

bool CarefulPolicy::WantsToDevour(const Bot& bot) const {
    vl::Node* f = bot.CurrentFloor();
    if (!f) return false;
    const std::string name = Bot::LabelOf(f->Find("InMonsterPre/Avator/NameTxt"));
    // A kind already in the belly gains a star.
    if (std::find(eaten_.begin(), eaten_.end(), Bot::Plain(name)) != eaten_.end()) return true;
    // With every slot taken a new kind would only be refused.
    if (KindsHeld() >= kSlots) return Bot::Plain(name) == kLarva;
    // The name's colour is the monster's tier; grey ones are the commonest.
    const bool grey = name.find("#D5D5D5") != std::string::npos;
    return !grey || bot.floor() <= 3;
}

// The wish offer: a wish that brings back kinds already devoured (their
// family, the devoured ones themselves, or the star larva) is worth hunting;
// with nothing devoured yet, the 50 gold are worth more.
void CarefulPolicy::TakeWish(Bot& bot, Bot::RunRecord& r) {
    for (double t = 0; !bot.Active(kWish); t += Bot::kLook) {
        if (t > 3) bot.Fail("the wish pool opens no offer");
        bot.Tick();
    }
    bot.Wait(0.5);
    vl::Node* pick = nullptr;
    for (vl::Node* cell : bot.ActiveNamed(bot.Active(kWish), "WishCell")) {
        const std::string tip = Bot::Plain(Bot::LabelOf(cell->Find("tip")));
        bool wanted = false;
        if (!eaten_.empty() &&
            (tip.find("已吞噬") != std::string::npos || tip.find("升一星") != std::string::npos))
            wanted = true;
        for (const std::string& kind : eaten_)
            if (!kind.empty() && tip.find(kind) != std::string::npos) wanted = true;
        if (wanted) {
            pick = cell->Find("chooseBtn");
            break;
        }
    }
    if (pick) {
        bot.Tap(pick, "a wish");
        ++r.wishes;
        wishHere_ = true;
    } else {
        bot.TapPath(std::string(kWish) + "/exchangeBtn");
    }
    for (double t = 0; bot.Active(kWish); t += Bot::kLook) {
        if (t > 3) bot.Fail("the wish offer does not close");
        bot.Tick();
    }
}

void CarefulPolicy::OnBar(Bot& bot, Bot::RunRecord& r) {
    // Only a floor's first kill drops gold: wait for it once, as a player
    // watching the coin would, and not again after a devour or a sweep.
    if (!dropWaited_) {
        bot.Wait(kDropWait);
        dropWaited_ = true;
    }
    if (!bot.BarIn()) return;
    if (vl::Node* f = bot.CurrentFloor()) {
        if (vl::Node* pool = f->Find("wishPool"); pool && pool->activeInHierarchy()) {
            bot.Tap(pool, "the wish pool");
            TakeWish(bot, r);
            return;
        }
    }
    const int gold = bot.GoldShown();
    if (!devouredHere_ && !devourRefusedHere_ && gold >= kEatCost && WantsToDevour(bot)) {
        const std::string name =
            Bot::Plain(Bot::LabelOf(bot.CurrentFloor()->Find("InMonsterPre/Avator/NameTxt")));
        bot.TapPath(std::string(Bot::kMap) + "/BattleEndUI/EatBtn");
        bot.Wait(0.5);
        if (bot.GoldShown() == gold - kEatCost) {
            ++r.devoured;
            r.goldOnDevour += kEatCost;
            r.kinds.push_back(name);
            if (std::find(eaten_.begin(), eaten_.end(), name) == eaten_.end()) {
                eaten_.push_back(name);
                if (KindsHeld() == kSlots && !r.slotsFullFloor) r.slotsFullFloor = bot.floor();
            }
            devouredHere_ = true;
        } else {
            devourRefusedHere_ = true;  // the hero has no room for its kind
        }
        return;
    }
    // Sweep while a devour stays affordable afterwards; longer on a wished
    // floor, and longer once the slots are full: then the gold is worth most
    // as a hunt for the kinds held, whose stars a devour raises.
    const int sweeps = wishHere_ || KindsHeld() >= kSlots ? 4 : 2;
    if (gold >= kCleanCost + kEatCost && bot.sweepsHere() < sweeps &&
        bot.floor() < Bot::kLastFloor) {
        bot.Sweep();
        ++r.sweeps;
        r.goldOnSweeps += kCleanCost;
        devouredHere_ = devourRefusedHere_ = false;
        return;
    }
    Next(bot);
}
