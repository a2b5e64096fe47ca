/*
 * Keeps the build's version macro as one string, created on first use.
 */
#include "platform/app_version.h"

#ifndef VORLUNE_VERSION
#error "the build defines VORLUNE_VERSION"
#endif

namespace vl {

const std::string& AppVersion::String() {
    static const std::string version = VORLUNE_VERSION;
    return version;
}

}  // namespace vl
