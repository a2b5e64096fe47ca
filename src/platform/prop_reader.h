#pragma once
// Typed reads of a component's properties in a layout file, with errors that
// name the property. Component::Load implementations use these so that a
// wrong value ("size": "big") is reported with the file and the JSON path.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math_types.h"

namespace vl {

// A property of a layout file with a value of the wrong shape. `key` is the
// property's name; the layout loader adds the file and the path to it.
class PropError : public std::runtime_error {
  public:
    PropError(std::string key, const std::string& message)
        : std::runtime_error(message), key_(std::move(key)) {}
    const std::string& key() const { return key_; }

  private:
    std::string key_;
};

class PropReader {
  public:
    // Each returns `fallback` when the key is absent and throws PropError when
    // it is present with a value of the wrong type.
    static float Float(const nlohmann::json& props, const char* key, float fallback);
    static int Int(const nlohmann::json& props, const char* key, int fallback);
    static bool Bool(const nlohmann::json& props, const char* key, bool fallback);
    static std::string String(const nlohmann::json& props, const char* key, std::string fallback);
    // "#RRGGBB" or "#RRGGBBAA".
    static Color ColorOf(const nlohmann::json& props, const char* key, Color fallback);
    // [x, y], or one number for both.
    static Vec2 Vec2Of(const nlohmann::json& props, const char* key, Vec2 fallback);
    // One of a fixed set of words ("left", "center", "right").
    template <class E>
    static E Enum(const nlohmann::json& props, const char* key,
                  std::initializer_list<std::pair<std::string_view, E>> words, E fallback) {
        std::vector<std::string_view> names;
        for (auto& w : words) names.push_back(w.first);
        int i = WordIndex(props, key, names);
        return i < 0 ? fallback : words.begin()[i].second;
    }

  private:
    // The position of the property's word in `names`, -1 when absent; throws
    // PropError naming the words for anything else.
    static int WordIndex(const nlohmann::json& props, const char* key,
                         const std::vector<std::string_view>& names);
};

}  // namespace vl
