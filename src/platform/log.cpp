/*
 * Turns messages into single escaped lines and puts each into an in-memory list and, when enabled,
 * onto stderr and into the open log file. Info and Error both go through Write, which escapes
 * first and then takes the one mutex guarding the shared LogState. Contains and Count search the
 * list in memory, not the file.
 */
#include "platform/log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace vl {

namespace {
struct LogState {
    std::mutex mu;
    std::FILE* file = nullptr;
    std::string path;
    long long fileBytes = 0;
    bool echo = true;
    std::vector<Log::Entry> recent;
};
// Built on first use, so a log call made while other statics are still being initialised finds it
// ready.
LogState& S() {
    static LogState s;
    return s;
}
constexpr size_t kRecentMax = 4096;
// vorlune.log is kept under this: when a line would take it past, the file
// becomes vorlune.log.1 (replacing the one before) and a new one begins.
constexpr long long kFileMax = 256 * 1024;

// Length of the valid UTF-8 sequence at s[i], 0 when there is none.
size_t Utf8Len(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // 0xC0 and 0xC1 could only begin an overlong form of an ASCII character.
    if (n == 2 && b < 0xC2) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    if (n == 3) {
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // After 0xE0 a low second byte is an overlong form; after 0xED a high one encodes a
        // surrogate (U+D800 to U+DFFF), which UTF-8 does not allow.
        if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0)) return 0;
    }
    if (n == 4) {
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // 0xF0 with a low second byte is overlong; 0xF4 0x90 and up would lie beyond U+10FFFF, the
        // last code point.
        if ((b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90) || b > 0xF4) return 0;
    }
    return n;
}

// One line stays one line: control characters and bytes that are not
// UTF-8 are written as escapes, so that a value quoted in a message can
// neither start a line of its own nor garble the file.
std::string Escaped(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        size_t n = Utf8Len(line, i);
        if (n == 1 && b >= 0x20 && b != 0x7F && b != '\\') {
            out += line[i++];
        } else if (n > 1) {
            out.append(line.substr(i, n));
            i += n;
        } else {
            // Moves on by one byte only, so the text after a broken sequence is read afresh from
            // the next byte: a lone 0xC3 before "a" becomes \xc3a.
            char buf[8];
            if (b == '\n') std::snprintf(buf, sizeof buf, "\\n");
            else if (b == '\r') std::snprintf(buf, sizeof buf, "\\r");
            else if (b == '\t') std::snprintf(buf, sizeof buf, "\\t");
            else if (b == '\\') std::snprintf(buf, sizeof buf, "\\\\");
            else std::snprintf(buf, sizeof buf, "\\x%02x", b);
            out += buf;
            ++i;
        }
    }
    return out;
}

// Takes no lock itself: the mutex is not recursive and the caller holds it.
void Rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
}

void Write(bool error, std::string_view raw) {
    const std::string line = Escaped(raw);
    auto& s = S();
    std::lock_guard lk(s.mu);
    const char* prefix = error ? "[vorlune] ERROR " : "[vorlune] INFO ";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
    if (s.file) {
        const long long bytes = static_cast<long long>(std::char_traits<char>::length(prefix) + line.size() + 1);
        if (s.fileBytes + bytes > kFileMax) Rotate(s);
        // Rotate may have failed to open the new file; the line then still reaches the list below.
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", prefix, line.c_str());
            std::fflush(s.file);
            s.fileBytes += bytes;
        }
    }
    // Dropping the older 2048 in one go keeps the vector from being shifted on every line once the
    // list is full.
    if (s.recent.size() >= kRecentMax) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentMax / 2);
    s.recent.push_back({error, line});
}
}  // namespace

void Log::Info(std::string_view line) { Write(false, line); }
void Log::Error(std::string_view line) { Write(true, line); }

bool Log::OpenFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lk(s.mu);
    if (s.file) std::fclose(s.file);
    s.path = path;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    s.fileBytes = ec ? 0 : static_cast<long long>(size);
    if (s.fileBytes > kFileMax) Rotate(s);
    else s.file = std::fopen(path.c_str(), "a");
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

// Searches the text as stored, without the prefix and with escapes applied: a newline has to be
// looked for as a backslash and an n.
int Log::Count(std::string_view part) {
    std::lock_guard lk(S().mu);
    int n = 0;
    for (auto& e : S().recent)
        if (e.text.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace vl
