/*
 * Brings the simulated network's options into usable ranges and converts failure modes to and from
 * their text names.
 */
#include "platform/simulated_sdk_options.h"

namespace vl {

SimulatedSdkOptions SimulatedSdkOptions::Sane() const {
    SimulatedSdkOptions o = *this;
    if (o.loadMsMin < 0) o.loadMsMin = 0;
    // Comes after the minimum is fixed: -5 and -10 end as 0 and 0. The uniform draw requires a
    // minimum no greater than the maximum.
    if (o.loadMsMax < o.loadMsMin) o.loadMsMax = o.loadMsMin;
    // Written as a negation because NaN fails the comparison and so becomes 0 too.
    if (!(o.videoSeconds >= 0)) o.videoSeconds = 0;
    return o;
}

std::optional<SimulatedSdkOptions::Failure> SimulatedSdkOptions::ParseFailure(
    std::string_view name) {
    if (name == "none" || name.empty()) return Failure::None;
    if (name == "no_fill") return Failure::NoFill;
    if (name == "show_failed") return Failure::ShowFailed;
    if (name == "closed_early") return Failure::ClosedEarly;
    return std::nullopt;
}

const char* SimulatedSdkOptions::FailureName(Failure f) {
    switch (f) {
        case Failure::None:
            return "none";
        case Failure::NoFill:
            return "no_fill";
        case Failure::ShowFailed:
            return "show_failed";
        case Failure::ClosedEarly:
            return "closed_early";
    }
    return "none";
}

}  // namespace vl
