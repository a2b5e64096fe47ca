#pragma once
// Contract checks that hold in every build.
//
//   if (!VL_CHECK(parent, "Node::Create needs a parent")) return nullptr;
//
// VL_CHECK is an expression: true when the condition holds. When it does not,
// the message (with the condition, file and line) goes to the engine log and
// the expression is false, so the caller refuses the call and leaves its state
// as it was; a debug build then stops at once, as an assert would, so the
// fault is found where it was made. Write the message for the caller: what
// they did wrong and what to do instead.

#include <string_view>

namespace vl::detail {
// Logs the failed check; aborts in a debug build. Returns false.
bool CheckFailed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace vl::detail

#define VL_CHECK(cond, msg) \
    (static_cast<bool>(cond) ? true : ::vl::detail::CheckFailed(#cond, (msg), __FILE__, __LINE__))
