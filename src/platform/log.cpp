#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace vl {

namespace {
struct LogState {
    std::mutex mu;
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<Log::Entry> recent;
};
LogState& S() {
    static LogState s;
    return s;
}
constexpr size_t kRecentMax = 4096;

void Write(bool error, std::string_view line) {
    auto& s = S();
    std::lock_guard lk(s.mu);
    const char* prefix = error ? "[vorlune] ERROR " : "[vorlune] INFO ";
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
    }
    if (s.recent.size() >= kRecentMax) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentMax / 2);
    s.recent.push_back({error, std::string(line)});
}
}  // namespace

void Log::Info(std::string_view line) { Write(false, line); }
void Log::Error(std::string_view line) { Write(true, line); }

bool Log::OpenFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lk(s.mu);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = S();
    std::lock_guard lk(s.mu);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lk(S().mu);
    S().echo = echo;
}

const std::vector<Log::Entry>& Log::Recent() { return S().recent; }

void Log::Clear() {
    std::lock_guard lk(S().mu);
    S().recent.clear();
}

bool Log::Contains(std::string_view part) { return Count(part) > 0; }

int Log::Count(std::string_view part) {
    std::lock_guard lk(S().mu);
    int n = 0;
    for (auto& e : S().recent)
        if (e.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace vl
