#pragma once
// The ad network's settings: the application id, the reward-video ad unit
// code and how the simulated network behaves. They are never written into
// the code: they come from the resource "Qorin/Settings/ads" (a JSON object),
// and each can be overridden by an environment variable.
//
//   key in the file                 environment variable
//   "APP_ID"                        VORLUNE_AD_APP_ID
//   "REWARD_VIDEO_NORMAL_CODE"      VORLUNE_AD_REWARD_VIDEO_NORMAL_CODE
//   "simulated"/"loadMs" [min,max]  VORLUNE_AD_SIM_LOAD_MS      "300-1200" or "5"
//   "simulated"/"videoSeconds"      VORLUNE_AD_SIM_VIDEO_SECONDS
//   "simulated"/"failure"           VORLUNE_AD_SIM_FAILURE      none | no_fill |
//                                                               show_failed | closed_early
//   "simulated"/"seed"              VORLUNE_AD_SIM_SEED         0: from the OS
//
// A missing file or a value that does not fit is written to the error log and
// that value keeps its default (empty ids: the SDK then refuses to load).
// Load times are whole milliseconds from 0 to the largest int; a video is
// from 0 to MAX_VIDEO_SECONDS long (the stand-in counts it down in whole
// seconds, and a longer one is a slip of the keyboard, not a setting).

#include <string>

#include "platform/simulated_sdk_options.h"

class AdSettings {
  public:
    static constexpr const char* RES_PATH = "Qorin/Settings/ads";
    static constexpr float MAX_VIDEO_SECONDS = 3600;

    std::string appId;
    std::string rewardVideoNormalCode;
    vl::SimulatedSdkOptions simulated;

    // Reads the resource, then the environment. Never throws.
    static AdSettings Load();
};
