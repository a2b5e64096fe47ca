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
