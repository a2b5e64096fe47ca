#include "platform/resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vl {

namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root = VORLUNE_SOURCE_RES_DIR;
    return root;
}
}  // namespace

void Resources::SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Resources::Root() { return RootRef(); }

std::string Resources::FullPath(std::string_view path) {
    fs::path base = fs::path(RootRef()) / fs::path(std::string(path));
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path p = base;
        p += ext;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    std::string full = FullPath(path);
    if (full.empty()) return std::nullopt;
    // In whole blocks: a file stream copied into a string stream goes a
    // character at a time, which was a fifth of the game's start-up in the
    // page (every table and layout is read here).
    std::FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buf[16384];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

std::string Resources::DefaultRoot(const char* argv0) {
    if (const char* env = std::getenv("VORLUNE_RES"); env && *env) return env;
    std::error_code ec;
    if (argv0) {
        fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
        for (fs::path cand : {exe / "res", exe.parent_path() / "res"})
            if (fs::is_directory(cand / "Qorin", ec)) return cand.string();
    }
    return VORLUNE_SOURCE_RES_DIR;
}

}  // namespace vl
