#include "platform/sdl/font_finder.h"

#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace vl::sdl {

namespace {

constexpr const char* kFamily = "Noto Sans CJK SC";
// Characters every Chinese face has; 门 is one whose shape differs in Japanese fonts.
constexpr FT_ULong kProbe[] = {0x4E2D /* 中 */, 0x95E8 /* 门 */};

bool IsSimplifiedFamily(std::string_view f) {
    return f.find(" SC") != std::string_view::npos || f.find("Simplified") != std::string_view::npos ||
           f.find("GB") != std::string_view::npos;
}

std::string FcString(FcPattern* p, const char* object) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) == FcResultMatch && s) return reinterpret_cast<char*>(s);
    return {};
}

// fontconfig's best match for the family at the weight, with language zh-cn.
std::optional<FontFace> Match(const std::string& family, int weight) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pat, FC_WEIGHT, weight);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!m) return std::nullopt;
    std::optional<FontFace> out;
    FcCharSet* cs = nullptr;
    bool chinese = FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch && cs;
    for (FT_ULong c : kProbe) chinese = chinese && FcCharSetHasChar(cs, static_cast<FcChar32>(c));
    int gotWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(m, FC_WEIGHT, 0, &gotWeight);
    std::string file = FcString(m, FC_FILE);
    if (chinese && !file.empty() && (weight < FC_WEIGHT_BOLD || gotWeight >= FC_WEIGHT_DEMIBOLD)) {
        FontFace f;
        f.file = file;
        f.family = FcString(m, FC_FAMILY);
        int index = 0;
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        f.index = index;
        out = f;
    }
    FcPatternDestroy(m);
    return out;
}

// The face at `index` when it is the family asked for and has Chinese
// characters: what a scan of the whole collection would choose.
std::optional<FontFace> FaceIfWanted(FT_Library lib, const std::string& file, int index,
                                     std::string_view wantFamily) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), index, &face)) return std::nullopt;
    bool chinese = true;
    for (FT_ULong c : kProbe) chinese = chinese && FT_Get_Char_Index(face, c) != 0;
    std::string family = face->family_name ? face->family_name : "";
    FT_Done_Face(face);
    if (!chinese || family != wantFamily) return std::nullopt;
    return FontFace{file, index, family, false};
}

}  // namespace

std::optional<FontFace> FontFinder::ChooseFace(const std::string& file, std::string_view wantFamily,
                                               int likelyIndex) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) return std::nullopt;
    // Opening a face of a CJK collection parses a large font; trying the one
    // fontconfig named first spares opening the other nine. The wanted family
    // is unique within a collection, so the scan would find the same face.
    if (likelyIndex >= 0 && !wantFamily.empty()) {
        if (auto face = FaceIfWanted(lib, file, likelyIndex, wantFamily)) {
            FT_Done_FreeType(lib);
            return face;
        }
    }
    std::optional<FontFace> best;
    int bestScore = 0;
    FT_Face probe = nullptr;
    long count = 0;
    if (FT_New_Face(lib, file.c_str(), -1, &probe) == 0) {
        count = probe->num_faces;
        FT_Done_Face(probe);
    }
    for (long i = 0; i < count; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, file.c_str(), i, &face)) continue;
        bool chinese = true;
        for (FT_ULong c : kProbe) chinese = chinese && FT_Get_Char_Index(face, c) != 0;
        std::string family = face->family_name ? face->family_name : "";
        FT_Done_Face(face);
        if (!chinese) continue;
        int score = 1;
        if (IsSimplifiedFamily(family)) score = 2;
        if (!wantFamily.empty() && family == wantFamily) score = 3;
        if (score > bestScore) {
            bestScore = score;
            best = FontFace{file, static_cast<int>(i), family, false};
        }
    }
    FT_Done_FreeType(lib);
    return best;
}

std::optional<FontSet> FontFinder::FindCjk(const char* overridePath, std::string* error) {
    auto fail = [&](std::string msg) -> std::optional<FontSet> {
        if (error) *error = std::move(msg);
        return std::nullopt;
    };
    FontSet set;
    if (overridePath && *overridePath) {
        auto face = ChooseFace(overridePath, "");
        if (!face)
            return fail(std::string("VORLUNE_FONT=") + overridePath +
                        " is not a font file with Chinese characters; unset it to use the system font, "
                        "or install " + kFontPackage);
        set.regular = *face;
    } else {
        auto m = Match(kFamily, FC_WEIGHT_REGULAR);
        // fontconfig may answer with another Chinese family; the face inside
        // the file is picked by the family it answered for.
        auto face = m ? ChooseFace(m->file, m->family, m->index) : std::nullopt;
        if (!face)
            return fail(std::string("no Chinese font found: install the package ") + kFontPackage +
                        " (apt-get install " + kFontPackage + "), or set VORLUNE_FONT to a .ttf/.otf/.ttc file");
        set.regular = *face;
    }
    // The bold face of the same family when the system has one.
    std::optional<FontFace> bold;
    if (auto m = Match(set.regular.family, FC_WEIGHT_BOLD); m && m->family == set.regular.family)
        bold = ChooseFace(m->file, set.regular.family, m->index);
    if (bold && bold->family == set.regular.family && !(bold->file == set.regular.file && bold->index == set.regular.index)) {
        set.bold = *bold;
    } else {
        set.bold = set.regular;
        set.bold.syntheticBold = true;
    }
    return set;
}

namespace {

std::string& CacheFile() {
    static std::string path;
    return path;
}

// What tells a font file apart from the one cached: its size and its time.
bool Stamp(const std::string& file, std::uintmax_t& size, long long& time) {
    std::error_code ec;
    size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    const auto t = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    time = static_cast<long long>(t.time_since_epoch().count());
    return true;
}

nlohmann::json FaceJson(const FontFace& f) {
    std::uintmax_t size = 0;
    long long time = 0;
    Stamp(f.file, size, time);
    return {{"file", f.file}, {"index", f.index}, {"family", f.family},
            {"syntheticBold", f.syntheticBold}, {"size", size}, {"time", time}};
}

std::optional<FontFace> FaceFrom(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    FontFace f;
    std::uintmax_t size = 0, wantSize = 0;
    long long time = 0, wantTime = 0;
    try {
        f.file = j.at("file").get<std::string>();
        f.index = j.at("index").get<int>();
        f.family = j.at("family").get<std::string>();
        f.syntheticBold = j.at("syntheticBold").get<bool>();
        wantSize = j.at("size").get<std::uintmax_t>();
        wantTime = j.at("time").get<long long>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    if (f.file.empty() || f.index < 0 || !Stamp(f.file, size, time) || size != wantSize || time != wantTime)
        return std::nullopt;
    return f;
}

}  // namespace

void FontFinder::SetCacheFile(std::string path) { CacheFile() = std::move(path); }

bool FontFinder::Opens(const FontFace& face) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) return false;
    FT_Face f = nullptr;
    bool ok = FT_New_Face(lib, face.file.c_str(), face.index, &f) == 0;
    if (ok) {
        ok = (f->family_name ? std::string(f->family_name) : std::string()) == face.family;
        FT_Done_Face(f);
    }
    FT_Done_FreeType(lib);
    return ok;
}

std::string FontFinder::CacheText(const FontSet& set) {
    return nlohmann::json{{"regular", FaceJson(set.regular)}, {"bold", FaceJson(set.bold)}}.dump(1) + "\n";
}

std::optional<FontSet> FontFinder::FromCacheText(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("regular") || !j.contains("bold")) return std::nullopt;
    auto regular = FaceFrom(j["regular"]), bold = FaceFrom(j["bold"]);
    if (!regular || !bold) return std::nullopt;
    return FontSet{*regular, *bold};
}

const std::optional<FontSet>& FontFinder::Default(std::string* error) {
    static std::string message;
    static const std::optional<FontSet> set = [] {
        const char* override = std::getenv("VORLUNE_FONT");
        const std::string& cache = CacheFile();
        const bool cached = !(override && *override) && !cache.empty();
        if (cached) {
            std::ifstream in(cache, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // An entry whose face no longer opens (a bad index, a file
            // replaced by one of the same size and time) is dropped and the
            // fonts looked up again: a cache must never stop the game.
            if (in && !text.str().empty())
                if (auto s = FromCacheText(text.str()))
                    if (Opens(s->regular) && (s->bold.syntheticBold || Opens(s->bold))) return s;
        }
        std::optional<FontSet> found = FindCjk(override, &message);
        if (found && cached) {
            // Written aside and renamed, so a start never reads half a file;
            // a cache that cannot be written only costs the next start.
            const std::string tmp = cache + ".tmp";
            std::error_code made;
            std::filesystem::create_directories(std::filesystem::path(cache).parent_path(), made);
            std::ofstream(tmp, std::ios::binary | std::ios::trunc) << CacheText(*found);
            std::error_code ec;
            std::filesystem::rename(tmp, cache, ec);
            if (ec) std::filesystem::remove(tmp, ec);
        }
        return found;
    }();
    if (!set && error) *error = message;
    return set;
}

}  // namespace vl::sdl
