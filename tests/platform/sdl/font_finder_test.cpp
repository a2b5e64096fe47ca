#include "platform/sdl/font_finder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <cstdlib>
#include <cstdio>

using namespace vl::sdl;

namespace {
const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
bool HaveNoto() { return std::filesystem::exists(kNotoRegular); }
}  // namespace

TEST(FontFinder, PicksTheSimplifiedChineseFacesByFamily) {
    if (!HaveNoto()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    std::string err;
    auto set = FontFinder::FindCjk(nullptr, &err);
    ASSERT_TRUE(set) << err;
    EXPECT_EQ(set->regular.family, "Noto Sans CJK SC");
    EXPECT_EQ(set->bold.family, "Noto Sans CJK SC");
    EXPECT_FALSE(set->bold.syntheticBold);
    EXPECT_NE(set->bold.file, set->regular.file);
    // The collection's first face is another variant: a fixed index would be wrong.
    auto first = FontFinder::ChooseFace(set->regular.file, "Noto Sans CJK SC");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, set->regular.index);
    EXPECT_NE(set->regular.index, 0);
}

// The face fontconfig names is tried first; a hint that is not the wanted
// family (or not a face at all) falls back to the scan's choice.
TEST(FontFinder, AHintedFaceIsTakenOnlyWhenItIsTheWantedFamily) {
    if (!HaveNoto()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    auto scanned = FontFinder::ChooseFace(kNotoRegular, "Noto Sans CJK SC");
    ASSERT_TRUE(scanned);
    for (int hint : {scanned->index, 0, 999, -1}) {
        auto hinted = FontFinder::ChooseFace(kNotoRegular, "Noto Sans CJK SC", hint);
        ASSERT_TRUE(hinted) << hint;
        EXPECT_EQ(*hinted, *scanned) << hint;
    }
}

TEST(FontFinder, OverrideChoosesTheChineseFaceInsideTheFile) {
    if (!HaveNoto()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    std::string err;
    auto set = FontFinder::FindCjk(kNotoRegular, &err);
    ASSERT_TRUE(set) << err;
    EXPECT_EQ(set->regular.file, kNotoRegular);
    EXPECT_EQ(set->regular.family.find(" SC") != std::string::npos, true) << set->regular.family;
    // The bold face of the same family is found for it.
    EXPECT_EQ(set->bold.family, set->regular.family);
}

TEST(FontFinder, OverrideWithoutChineseIsRefused) {
    std::string err;
    EXPECT_FALSE(FontFinder::FindCjk("/nonexistent/font.ttf", &err));
    EXPECT_NE(err.find("VORLUNE_FONT"), std::string::npos);
    const char* latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(latin)) {
        err.clear();
        EXPECT_FALSE(FontFinder::FindCjk(latin, &err));
        EXPECT_NE(err.find("fonts-noto-cjk"), std::string::npos);
    }
}

TEST(FontFinderDeathTest, NoChineseFontNamesThePackage) {
    // A fontconfig that knows no fonts at all, in a child process.
    EXPECT_EXIT(
        {
            std::string conf = std::filesystem::temp_directory_path() / "vorlune_empty_fonts.conf";
            if (FILE* f = std::fopen(conf.c_str(), "w")) {
                std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>", f);
                std::fclose(f);
            }
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            FcFini();
            std::string err;
            auto set = FontFinder::FindCjk(nullptr, &err);
            std::fprintf(stderr, "%s\n", err.c_str());
            std::exit(set ? 0 : 3);
        },
        ::testing::ExitedWithCode(3), "install the package fonts-noto-cjk");
}

// The faces kept between starts come back only while their files are the
// ones that were found: a font replaced or removed sends the game back to
// fontconfig, and so does a cache that is not whole.
TEST(FontFinder, TheCacheHoldsWhileTheFontFilesAreUnchanged) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorlune-font-cache-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string regular = (dir / "r.ttc").string(), bold = (dir / "b.ttc").string();
    std::FILE* f = std::fopen(regular.c_str(), "wb");
    std::fputs("regular", f);
    std::fclose(f);
    f = std::fopen(bold.c_str(), "wb");
    std::fputs("bold", f);
    std::fclose(f);
    const FontSet set{{regular, 2, "Noto Sans CJK SC", false}, {bold, 2, "Noto Sans CJK SC", false}};
    const std::string text = FontFinder::CacheText(set);
    auto back = FontFinder::FromCacheText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->regular, set.regular);
    EXPECT_EQ(back->bold, set.bold);

    for (const std::string& broken : {std::string(), std::string("{"), text.substr(0, text.size() / 2),
                                      std::string("{\"regular\": 1, \"bold\": 2}")})
        EXPECT_FALSE(FontFinder::FromCacheText(broken)) << broken;

    f = std::fopen(bold.c_str(), "ab");  // the bold file changed since
    std::fputs(" and more", f);
    std::fclose(f);
    EXPECT_FALSE(FontFinder::FromCacheText(text));
    std::filesystem::remove(bold);
    EXPECT_FALSE(FontFinder::FromCacheText(text));
    std::filesystem::remove_all(dir);
}
