#pragma once
// Names shared by the tools and the game.

struct EditorAndRunTimeUtils {
    // Record class names end in this; the table is the name without it.
    static constexpr const char* CFG_NAME_END = "Config";
};
