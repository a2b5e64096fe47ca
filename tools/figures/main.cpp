// Draws every sprite of the game into res/Sprites and a contact sheet of
// the cast, and the page's app icons when given a folder for them.
// Usage: vorlune_figures <res dir> <contact sheet png> [<icon dir>]
// or, for high-density screens, the same sprites at N times the pixels into
// res/Sprites@Nx (no sheet, no icons): vorlune_figures --scale N <res dir>
// The hero and monster kinds come from the content tables, so a new kind
// without a figure is an error here rather than a grey box in the game.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "canvas.h"
#include "contact_sheet.h"
#include "front.h"
#include "painters.h"
#include "scenery.h"

using namespace figures;
namespace fs = std::filesystem;

namespace {

constexpr int kFigure = 256, kIcon = 96;
constexpr double kPi = std::numbers::pi;
const Rgba kRim = {0.80, 0.76, 0.92, 0.55};

nlohmann::json ReadTable(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return nlohmann::json::parse(in);
}

double PaintMonster(Pen& p, int id, int grade) {
    if (id == 100) return PaintLarva(p);
    switch ((id - 1) / 4) {
        case 0: return PaintOoze(p, grade);
        case 1: return PaintBones(p, grade);
        case 2: return PaintBat(p, grade);
        case 3: return PaintFang(p, grade);
        case 4: return PaintGreed(p, grade);
        default: return -1;
    }
}

struct Out {
    std::string name;
    std::unique_ptr<Canvas> canvas;
};

Canvas* Find(const std::vector<Out>& outs, const std::string& name) {
    for (const Out& o : outs)
        if (o.name == name) return o.canvas.get();
    return nullptr;
}

// The backdrop, the ledge and a hero facing a monster at the size the
// battle shows them: the check that the pieces sit together.
bool WriteScenePreview(const std::vector<Out>& outs, const fs::path& path) {
    Canvas* bg = Find(outs, "bg_dungeon");
    Canvas* ledge = Find(outs, "floor_ledge");
    if (!bg || !ledge) return false;
    Canvas c(720, 1280);
    cairo_t* cr = c.cr();
    auto put = [&](Canvas* what, double x, double y, double size) {
        if (!what) return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, size / what->width(), size / what->width());
        cairo_set_source_surface(cr, what->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    put(bg, 0, 0, 720);
    put(ledge, 0, 700, 720);
    put(Find(outs, "hero_2"), 110, 724 - 160 * kGround / kFigure, 160);
    put(Find(outs, "monster_16"), 450, 724 - 160 * kGround / kFigure, 160);
    put(Find(outs, "hero_1"), 40, 1124 - 220 * kGround / kFigure, 220);
    put(Find(outs, "eat_effect"), 430, 900, 220);
    put(Find(outs, "monster_3"), 460, 930, 160);
    return c.WritePng(path.string());
}

// The app icon at `size` pixels: the first hero on the dungeon's night
// colour under a gold arch. A maskable icon fills its square edge to edge
// and keeps the figure inside the middle 80 %, which every launcher mask
// leaves whole; the plain one is a rounded tile.
bool WriteAppIcon(const Canvas& hero, int size, bool maskable, const fs::path& path) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double s = size;
    const double r = maskable ? 0 : s * 0.18;
    cairo_new_sub_path(cr);
    cairo_arc(cr, s - r, r, r, -kPi / 2, 0);
    cairo_arc(cr, s - r, s - r, r, 0, kPi / 2);
    cairo_arc(cr, r, s - r, r, kPi / 2, kPi);
    cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* bg = cairo_pattern_create_radial(s / 2, s * 0.42, s * 0.05, s / 2, s / 2, s * 0.75);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0x2A / 255.0, 0x30 / 255.0, 0x42 / 255.0);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0x12 / 255.0, 0x14 / 255.0, 0x1C / 255.0);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    const double inner = maskable ? 0.8 : 0.92;  // the part the figure may use
    // The arch: a doorway into the dungeon, in the start button's gold.
    cairo_set_source_rgb(cr, 0xC8 / 255.0, 0x90 / 255.0, 0x2E / 255.0);
    cairo_set_line_width(cr, s * 0.035 * inner);
    const double ax = s / 2, ay = s * (0.5 - 0.08 * inner), ar = s * 0.33 * inner;
    cairo_arc(cr, ax, ay, ar, kPi, 2 * kPi);
    cairo_line_to(cr, ax + ar, s / 2 + s * 0.36 * inner);
    cairo_move_to(cr, ax - ar, ay);
    cairo_line_to(cr, ax - ar, s / 2 + s * 0.36 * inner);
    cairo_stroke(cr);
    const double fig = s * 0.74 * inner;
    cairo_save(cr);
    cairo_translate(cr, (s - fig) / 2, s / 2 + s * 0.40 * inner - fig);
    cairo_scale(cr, fig / hero.width(), fig / hero.width());
    cairo_set_source_surface(cr, hero.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return c.WritePng(path.string());
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    if (argc == 4 && std::string(argv[1]) == "--scale") {
        scale = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (scale < 1 || scale > 4 || (scale == 1 ? (argc != 3 && argc != 4) : argc != 2)) {
        std::fprintf(stderr, "usage: %s <res dir> <contact sheet png> [<icon dir>]\n       %s --scale N <res dir>\n",
                     argv[0], argv[0]);
        return 2;
    }
    const fs::path res = argv[1], sprites = res / (scale == 1 ? "Sprites" : "Sprites@" + std::to_string(scale) + "x");
    fs::create_directories(sprites);
    std::vector<Out> outs;
    ContactSheet sheet(8, 160);
    try {
        for (const auto& h : ReadTable(res / "Qorin/JsonCfg/Hero.json")) {
            const int id = h.at("Id").get<int>();
            auto c = std::make_unique<Canvas>(kFigure, kFigure, scale);
            Pen p(c->cr());
            const double shadow = PaintHero(p, id);
            if (shadow < 0) throw std::runtime_error("no figure for hero " + std::to_string(id));
            c->Outline(2.5, 2, kRim, 128, kGround, shadow);
            sheet.Add(c->surface(), h.at("mName").get<std::string>());
            outs.push_back({"hero_" + std::to_string(id), std::move(c)});
        }
        sheet.NewRow();
        for (const auto& m : ReadTable(res / "Qorin/JsonCfg/Monster.json")) {
            const int id = m.at("Id").get<int>();
            const int grade = id == 100 ? 4 : (id - 1) % 4 + 1;
            auto c = std::make_unique<Canvas>(kFigure, kFigure, scale);
            Pen p(c->cr());
            // Monsters face the heroes: drawn facing right, then mirrored.
            p.Translate(kFigure, 0);
            p.Scale(-1, 1);
            const double shadow = PaintMonster(p, id, grade) * GradeScale(grade);
            if (shadow < 0) throw std::runtime_error("no figure for monster " + std::to_string(id));
            c->ResetTransform();
            c->Outline(2.5, 2, kRim, 128, kGround, shadow);
            sheet.Add(c->surface(), m.at("mName").get<std::string>());
            outs.push_back({"monster_" + std::to_string(id), std::move(c)});
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorlune_figures: %s\n", e.what());
        return 1;
    }
    sheet.NewRow();
    for (const std::string& name : IconNames()) {
        auto c = std::make_unique<Canvas>(kIcon, kIcon, scale);
        Pen p(c->cr());
        PaintIcon(p, name);
        c->Outline(1.5, 1.5, kRim, 0, 0, 0);
        sheet.Add(c->surface(), name.substr(5));
        outs.push_back({name, std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(kFigure, kFigure, scale);
        Pen p(c->cr());
        PaintEatEffect(p, kFigure);
        sheet.Add(c->surface(), "eat_effect");
        outs.push_back({"eat_effect", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(kLogoW, kLogoH, scale);
        Pen p(c->cr());
        PaintLogo(p);
        outs.push_back({"title_logo", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(kFigure, kFigure, scale);
        Pen p(c->cr());
        PaintHalo(p, kFigure);
        sheet.Add(c->surface(), "hero_halo");
        outs.push_back({"hero_halo", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(128, 128, scale);
        Pen p(c->cr());
        PaintSocket(p, 128);
        sheet.Add(c->surface(), "slot_socket");
        outs.push_back({"slot_socket", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(kFigure, kFigure, scale);
        Pen p(c->cr());
        PaintBurst(p, kFigure);
        sheet.Add(c->surface(), "buy_burst");
        outs.push_back({"buy_burst", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(720, 1280, scale);
        Pen p(c->cr());
        PaintDungeon(p, 720, 1280);
        outs.push_back({"bg_dungeon", std::move(c)});
    }
    {
        auto c = std::make_unique<Canvas>(720, 160, scale);
        Pen p(c->cr());
        PaintLedge(p, 720, 160);
        outs.push_back({"floor_ledge", std::move(c)});
    }
    int failed = 0;
    if (scale == 1 && !WriteScenePreview(outs, fs::path(argv[2]).parent_path() / "scene.png")) ++failed;
    for (const Out& o : outs) {
        const fs::path path = sprites / (o.name + ".png");
        if (!o.canvas->WritePng(path.string())) {
            std::fprintf(stderr, "vorlune_figures: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    if (scale == 1 && argc == 4) {
        const fs::path icons = argv[3];
        fs::create_directories(icons);
        const Canvas* hero = Find(outs, "hero_1");
        struct Icon { int size; bool maskable; const char* name; };
        for (const Icon& i : {Icon{192, false, "icon-192.png"}, Icon{512, false, "icon-512.png"},
                              Icon{512, true, "icon-512-maskable.png"}})
            if (!hero || !WriteAppIcon(*hero, i.size, i.maskable, icons / i.name)) {
                std::fprintf(stderr, "vorlune_figures: cannot write %s\n", (icons / i.name).c_str());
                ++failed;
            }
    }
    if (scale == 1) fs::create_directories(fs::path(argv[2]).parent_path());
    if (scale == 1 && !sheet.Write(argv[2])) {
        std::fprintf(stderr, "vorlune_figures: cannot write %s\n", argv[2]);
        ++failed;
    }
    std::printf("vorlune_figures: %zu sprites in %s\n", outs.size(), sprites.c_str());
    return failed ? 1 : 0;
}
