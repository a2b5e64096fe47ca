#pragma once
// Resources live below one root folder (res/ in the source tree, or next to the
// executable when installed). Paths are given without extension:
// "Qorin/JsonCfg/Skill" is <root>/Qorin/JsonCfg/Skill.json.

#include <optional>
#include <string>
#include <string_view>

namespace vl {

class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    // The first existing file of <root>/<path> with ".json", ".txt" or no
    // extension; empty when none exists.
    static std::string FullPath(std::string_view path);
    // The text of a resource, or nullopt when there is none.
    static std::optional<std::string> ReadText(std::string_view path);
    // Finds the res folder for the running program: $VORLUNE_RES, then
    // <exe dir>/res, <exe dir>/../res, then the source tree's res.
    static std::string DefaultRoot(const char* argv0);
};

}  // namespace vl
