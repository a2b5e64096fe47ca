#pragma once
// The application's version string, as the build stamps it ("0.1.0").

#include <string>

namespace vl {

class AppVersion {
  public:
    static const std::string& String();
};

}  // namespace vl
