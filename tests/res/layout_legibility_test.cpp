// Every shipped layout, read as the player's eye and finger meet it: each
// tappable thing offers at least 88 x 88 canvas units of hit area (48 CSS px
// on a 360 x 640 phone, the size phone guidelines ask for; a drawn icon may
// be smaller than the area around it), and each label stands out from what
// is drawn behind it by the contrast ratio asked of text: 4.5:1 under 36
// canvas units, 3:1 from there up. The grade colours are fixed by the game's
// rules and are left out. What lies behind a label is worked out as the
// renderer draws it: every image before it in drawing order under its centre,
// the sprites' own pixels included, over the night background.
#include <gtest/gtest.h>

#ifdef VORLUNE_HAVE_SDL

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/the_utils.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/tap_handler.h"
#include "platform/text.h"
#include "game/game_components.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRes = VORLUNE_SOURCE_RES_DIR;
constexpr float kMinHit = 88;
// The game's night background, behind every screen.
constexpr vl::Color kNight{0x12 / 255.0f, 0x14 / 255.0f, 0x1C / 255.0f, 1};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

const SDL_Surface* Sprite(const std::string& name) {
    static std::map<std::string, Surface> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Surface raw(IMG_Load((kRes / "Sprites" / (name + ".png")).c_str()));
        Surface rgba(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
        it = cache.emplace(name, std::move(rgba)).first;
    }
    return it->second.get();
}

vl::Color Over(vl::Color top, vl::Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

float Luminance(vl::Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Contrast(vl::Color a, vl::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}

// What an image paints over `under` inside `area` (world units): its colour,
// or its sprite's pixels there multiplied by its colour, averaged.
vl::Color PaintOf(const vl::Image& img, const vl::Rect& area, vl::Color under) {
    const vl::Color tint = img.color();
    const SDL_Surface* s = img.sprite().empty() ? nullptr : Sprite(img.sprite());
    if (!s) return Over(tint, under);
    const vl::Rect r = img.node()->WorldRect();
    const float x0 = std::max(area.left(), r.left()), x1 = std::min(area.right(), r.right());
    const float y0 = std::max(area.bottom(), r.bottom()), y1 = std::min(area.top(), r.top());
    float sr = 0, sg = 0, sb = 0;
    int n = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const float wx = x0 + (x1 - x0) * (i + 0.5f) / 8, wy = y0 + (y1 - y0) * (j + 0.5f) / 8;
            const int px = std::clamp(static_cast<int>((wx - r.left()) / r.size.x * s->w), 0, s->w - 1);
            const int py = std::clamp(static_cast<int>((r.top() - wy) / r.size.y * s->h), 0, s->h - 1);
            const auto* p = static_cast<const unsigned char*>(s->pixels) + py * s->pitch + px * 4;
            const vl::Color c = Over({p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b,
                                      p[3] / 255.0f * tint.a},
                                     under);
            sr += c.r, sg += c.g, sb += c.b, ++n;
        }
    return {sr / n, sg / n, sb / n, 1};
}

bool Contains(const vl::Rect& r, vl::Vec2 p) {
    return p.x >= r.left() && p.x <= r.right() && p.y >= r.bottom() && p.y <= r.top();
}

// Shown as the file has it, the root aside (panels are stored hidden).
bool Shown(const vl::Node* n, const vl::Node* root) {
    for (; n && n != root; n = n->parent())
        if (!n->activeSelf()) return false;
    return true;
}

bool IsGradeColour(const std::string& html) {
    for (std::string_view g : TheUtils::COLOR_BY_LVL)
        if (!g.empty() && html.size() >= 7 && std::equal(g.begin(), g.end(), html.begin(), [](char a, char b) {
                return std::toupper(a) == std::toupper(b);
            }))
            return true;
    return false;
}

std::vector<std::string> LayoutFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRes / "Qorin/Prefab"))
        if (e.path().extension() == ".json")
            out.push_back(fs::relative(e.path(), kRes).replace_extension().generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Legibility : ::testing::TestWithParam<std::string> {
    vl::Engine engine;
    vl::Node* holder = nullptr;
    vl::Node* root = nullptr;

    void SetUp() override {
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
        RegisterGameComponents();
        vl::Prefab::ClearCache();
        // Under a hidden holder no component starts: only the tree is built.
        holder = vl::Node::Create("holder", engine.root());
        holder->SetActive(false);
        root = vl::Prefab::Instantiate(GetParam(), holder);
        engine.layout().ApplyAll(*holder, engine.nodes().structureVersion());
    }
    void TearDown() override { vl::Prefab::ClearCache(); }
};

TEST_P(Legibility, EveryTappableThingIsAFingerWide) {
    root->Visit([&](const vl::Node& n) {
        bool tappable = false;
        for (const auto& c : n.components()) tappable = tappable || dynamic_cast<vl::TapHandler*>(c.get());
        if (!tappable) return true;
        // The tap area: the raycast graphics on it and under it, short of a
        // nested tappable thing, which takes its own taps.
        float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
        n.Visit([&](const vl::Node& m) {
            if (&m != &n)
                for (const auto& c : m.components())
                    if (dynamic_cast<vl::TapHandler*>(c.get())) return false;
            for (const auto& c : m.components())
                if (auto* g = dynamic_cast<vl::Graphic*>(c.get()); g && g->raycastTarget()) {
                    const vl::Rect w = m.WorldRect();
                    l = std::min(l, w.left()), r = std::max(r, w.right());
                    b = std::min(b, w.bottom()), t = std::max(t, w.top());
                }
            return true;
        });
        // A handler with nothing to catch taps is decoration (the stars of
        // a star row are cells, but only ever shown).
        if (r < l) return true;
        EXPECT_TRUE(r - l >= kMinHit && t - b >= kMinHit) << n.Path() << ": hit area " << r - l << " x " << t - b;
        return true;
    });
}

TEST_P(Legibility, EveryLabelStandsOutFromWhatIsBehindIt) {
    std::vector<const vl::Node*> order;
    root->Visit([&](const vl::Node& n) {
        order.push_back(&n);
        return true;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const vl::Node* n = order[i];
        const auto* label = n->GetComponent<vl::Text>();
        // A drop shadow is part of the label drawn over it.
        if (!label || n->name() == "Shadow") continue;
        vl::Color ink = label->color();
        // A colour span at the start of the text is the label's colour.
        const std::string& text = label->text();
        if (text.rfind("<color=", 0) == 0) {
            if (IsGradeColour(text.substr(7))) continue;
            if (auto c = vl::Color::FromHtml(text.substr(7, text.find('>') - 7))) ink = *c;
        } else if (IsGradeColour(ink.ToHtml())) {
            continue;
        }
        const vl::Rect area = n->WorldRect();
        // Only images behind it count; a label's shadow is another label.
        vl::Color under = kNight;
        for (std::size_t j = 0; j < i; ++j)
            if (auto* img = order[j]->GetComponent<vl::Image>();
                img && Shown(order[j], root) && Contains(order[j]->WorldRect(), area.center))
                under = PaintOf(*img, area, under);
        if (auto* img = n->GetComponent<vl::Image>()) under = PaintOf(*img, area, under);
        const float ratio = Contrast(Over(ink, under), under);
        const float need = label->fontSize() < 36 ? 4.5f : 3.0f;
        EXPECT_GE(ratio, need) << n->Path() << " (" << label->fontSize() << " px, " << ink.ToHtml() << " on "
                               << under.ToHtml() << "): " << ratio << ":1";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Legibility, ::testing::ValuesIn(LayoutFiles()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string s = fs::path(p.param).filename().string();
                             return s;
                         });

}  // namespace

#endif  // VORLUNE_HAVE_SDL
