#pragma once
// Resource paths below the game's resource folder, and loading panel layouts.

#include <optional>
#include <string>
#include <string_view>

namespace vl {
class Prefab;
}

class QResource {
  public:
    enum class MatchMode : int {
        AutoMatch = 1,  // "Qorin/" + path
        Sprite = 2,
        Texture = 3,
        Audio = 4,
        Material = 5,
        Animation = 6,
        Font = 7,
        UIPanel = 8,  // "Qorin/Prefab/UIPanel/" + path
        Other = 9,
    };

    // The resource path for `path` in this mode; modes other than AutoMatch and
    // UIPanel leave it unchanged.
    static std::string ResPath(std::string_view path, MatchMode mode);
    // The layout at ResPath(path, mode), or null when it is missing or broken
    // (the fault is logged once).
    static const vl::Prefab* LoadRes(std::string_view path, MatchMode mode = MatchMode::AutoMatch);
    // The text asset at ResPath(path, mode), or nullopt when there is none.
    static std::optional<std::string> LoadText(std::string_view path,
                                               MatchMode mode = MatchMode::AutoMatch);
};
