#pragma once
// What the fuzz targets share: a scratch folder in memory, file helpers, and
// a check that stops the run with a message (a failed check is a finding,
// like a crash).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.h"

namespace fuzz {

// A fresh folder, in /dev/shm when there is one (the targets write files on
// every input, and a disk would make them slow), removed at exit.
inline const std::string& Scratch() {
    static const std::string dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "vorlune-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        static std::string removeAtExit;
        removeAtExit = tmpl;
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(removeAtExit, e);
        });
        return tmpl;
    }();
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The log keeps quiet and is emptied for every input.
inline void QuietLog() {
    vl::Log::SetEcho(false);
    vl::Log::Clear();
}

[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool ok, const std::string& what) {
    if (!ok) Broken(what);
}

}  // namespace fuzz
