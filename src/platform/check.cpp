#include "platform/check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace vl::detail {

bool CheckFailed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text = std::string(message) + " (check failed: " + condition + ", " + file + ":" +
                       std::to_string(line) + ")";
    Log::Error(text);
#ifndef NDEBUG
    // The log may not echo (tests keep it quiet); the reason of a stop must show.
    std::fprintf(stderr, "[vorlune] %s\n", text.c_str());
    std::abort();
#else
    return false;
#endif
}

}  // namespace vl::detail
