#pragma once
// Fixed values of the game and the colour of a grade in rich text.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct TheUtils {
    static constexpr const char* VER = "v0.2";
    // Grade 1..5 colours; grade 0 has none.
    static constexpr std::array<std::string_view, 6> COLOR_BY_LVL = {
        "", "#D5D5D5", "#00B41C", "#009DFF", "#D60CFF", "#E78802"};
    static constexpr int LAST_FLOOR_NUM = 20;
    static inline const std::vector<int> EMPTY_LIST{0, 0, 0, 0, 0};
    // Diamonds per floor reached and for clearing, by difficulty 1..3.
    static constexpr std::array<int, 4> DIAMOND_MULTI = {0, 10, 12, 15};
    static constexpr int MAX_LVL_NUM = 20;
    static constexpr std::array<int, 4> PASS_EXTRA_DO = {0, 50, 100, 150};

    // "<color=#RRGGBB>str</color>" for grade `lvl` (an empty colour for 0);
    // throws std::out_of_range outside 0..5.
    static std::string GetColStr(const std::string& str, int lvl);
};
