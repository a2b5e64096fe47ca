#pragma once
// How the simulated ad network behaves: load times, the stand-in video's
// length, and the failure it is told to show. Read from the ad settings file
// and the command line by their names ("no_fill", ...).

#include <cstdint>
#include <optional>
#include <string_view>

namespace vl {

struct SimulatedSdkOptions {
    // Failure modes for tests and for trying the game's refusals by hand:
    //   NoFill       every load fails with OnError
    //   ShowFailed   a ready video fails to show with OnAdShowFailed
    //   ClosedEarly  the close button is offered at once (as "跳过"); closing
    //                before the countdown ends reports OnSkippedVideo and
    //                OnAdClose, and no reward
    enum class Failure { None, NoFill, ShowFailed, ClosedEarly };

    // How long a load takes on the SDK's thread, milliseconds of wall time,
    // drawn uniformly from [loadMsMin, loadMsMax].
    int loadMsMin = 300;
    int loadMsMax = 1200;
    // Length of the stand-in video: seconds of the engine's real time.
    float videoSeconds = 5;
    Failure failure = Failure::None;
    // Seed of the load-time draws; 0 seeds from the OS. The game's own
    // random generator is never touched from the SDK's thread.
    std::uint64_t seed = 0;

    // These options with every value brought into range: no negative or
    // reversed load times, no negative or NaN video length.
    SimulatedSdkOptions Sane() const;

    // "none" (or empty), "no_fill", "show_failed", "closed_early"; nullopt otherwise.
    static std::optional<Failure> ParseFailure(std::string_view name);
    static const char* FailureName(Failure f);
};

}  // namespace vl
