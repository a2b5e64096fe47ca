// Draws every sprite of the game into res/Sprites and a contact sheet of
// the cast. Usage: vorlune_figures <res dir> <contact sheet png>
// or, for high-density screens, the same sprites at N times the pixels into
// res/Sprites@Nx (no sheet): vorlune_figures --scale N <res dir>
// The hero and monster kinds come from the content tables, so a new kind
// without a figure is an error here rather than a grey box in the game.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "contact_sheet.h"
#include "painters.h"
#include "scenery.h"

using namespace figures;
namespace fs = std::filesystem;

namespace {

constexpr int kFigure = 256, kIcon = 96;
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

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    if (argc == 4 && std::string(argv[1]) == "--scale") {
        scale = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (scale < 1 || scale > 4 || argc != (scale == 1 ? 3 : 2)) {
        std::fprintf(stderr, "usage: %s <res dir> <contact sheet png>\n       %s --scale N <res dir>\n", argv[0],
                     argv[0]);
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
    if (scale == 1) fs::create_directories(fs::path(argv[2]).parent_path());
    if (scale == 1 && !sheet.Write(argv[2])) {
        std::fprintf(stderr, "vorlune_figures: cannot write %s\n", argv[2]);
        ++failed;
    }
    std::printf("vorlune_figures: %zu sprites in %s\n", outs.size(), sprites.c_str());
    return failed ? 1 : 0;
}
