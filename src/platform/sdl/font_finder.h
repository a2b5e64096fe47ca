#pragma once
// Finds the Chinese font the game draws with: a Simplified Chinese sans face
// through fontconfig ("Noto Sans CJK SC", language zh-cn), or the file named by
// the environment variable VORLUNE_FONT. A .ttc collection holds the Japanese,
// Korean and both Chinese variants of the same design under one file; the face
// is chosen inside it by family name, since the same character drawn from the
// Japanese face has Japanese shapes (门 骨 直 differ).

#include <optional>
#include <string>
#include <string_view>

namespace vl::sdl {

struct FontFace {
    std::string file;
    int index = 0;          // face inside a collection
    std::string family;
    bool syntheticBold = false;  // no bold face: the regular one is emboldened
    bool operator==(const FontFace&) const = default;
};

struct FontSet {
    FontFace regular, bold;
};

class FontFinder {
public:
    // The package that provides the fonts we look for, named in the messages.
    static constexpr const char* kFontPackage = "fonts-noto-cjk";

    // `overridePath` (normally getenv("VORLUNE_FONT")) wins when set. On
    // failure returns nullopt and a message a player can act on.
    static std::optional<FontSet> FindCjk(const char* overridePath, std::string* error);
    // The same with the environment's VORLUNE_FONT, looked up once per process.
    // Without VORLUNE_FONT and with a cache file set, the faces found at an
    // earlier start are taken from it while their files are unchanged (same
    // size and time), which spares fontconfig's reading of its whole
    // configuration; otherwise they are looked up and the file rewritten.
    static const std::optional<FontSet>& Default(std::string* error);
    // Where Default keeps its answer between starts; set before the first
    // Default (the app puts it beside the save record). Empty: nowhere.
    static void SetCacheFile(std::string path);

    // The cache file's text for `set`, and `set` back from it while the
    // font files are as they were; nullopt for anything else.
    static std::string CacheText(const FontSet& set);
    static std::optional<FontSet> FromCacheText(const std::string& text);
    // True when the face opens and is the family it names.
    static bool Opens(const FontFace& face);

    // The face of `file` that best fits: the family `wantFamily` when given,
    // else a Simplified Chinese family (" SC" in its name), else any face that
    // has Chinese characters. nullopt when the file has no Chinese face.
    // `likelyIndex` (fontconfig's answer) is tried first and taken when it
    // is the wanted family.
    static std::optional<FontFace> ChooseFace(const std::string& file, std::string_view wantFamily,
                                              int likelyIndex = -1);
};

}  // namespace vl::sdl
