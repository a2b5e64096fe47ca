/*
 * Logs the SDK's callbacks for a playing video and passes on the ones the game must act on. A
 * close, a verified reward and a failed show go through the RewardAd to its AdMgr; the other
 * callbacks end at the log. OnAdShow and OnAdClose also clear the load flag that ShowRewardAd
 * reads on the main thread, so a video already used is not offered again.
 */
#include "ads/my_reward_ad_interact_listener.h"

#include "ads/ad_mgr.h"
#include "ads/reward_ad.h"
#include "platform/log.h"

namespace {
void Info(const std::string& what) {
    vl::Log::Info("MyRewardAdInteractListener." + what);
}
std::string Code(int code, const std::string& msg) {
    // The leading space lets callers append the result directly to a name: 3 and "x" give " (code
    // 3: x)".
    return " (code " + std::to_string(code) + ": " + msg + ")";
}
}  // namespace

void MyRewardAdInteractListener::OnViewRenderFail(int code, const std::string& message) {
    Info("OnViewRenderFail" + Code(code, message));
}

void MyRewardAdInteractListener::OnAdShow() {
    example->rewardVideoAdLoadSuccess = false;
    std::string details;
    // Without an SDK object, details stays empty and the event is still logged.
    if (vl::RewardVideoSdk* sdk = example->mgr().sdk()) {
        vl::RewardVideoAd ad = sdk->ShowingAd();
        details = ": ecpm " + ad.ecpm + ", network " + ad.network + ", ad unit " + ad.codeId;
    }
    Info("OnAdShow" + details);
}

void MyRewardAdInteractListener::OnAdVideoBarClick() {
    Info("OnAdVideoBarClick");
}

void MyRewardAdInteractListener::OnAdClose() {
    example->rewardVideoAdLoadSuccess = false;
    Info("OnAdClose");
    example->mgr().OnClose();
}

void MyRewardAdInteractListener::OnVideoComplete() {
    Info("OnVideoComplete");
}

void MyRewardAdInteractListener::OnVideoError(int errCode, const std::string& errMsg) {
    Info("OnVideoError" + Code(errCode, errMsg));
}

void MyRewardAdInteractListener::OnRewardVerify(bool rewardVerify) {
    Info(std::string("OnRewardVerify: ") + (rewardVerify ? "verified" : "not verified"));
    // An unverified result is only logged, so it grants nothing.
    if (rewardVerify) example->mgr().OnReward();
}

void MyRewardAdInteractListener::OnRewardVerify(bool rewardVerify,
                                                const vl::RewardVideoReward& info) {
    Info(std::string("OnRewardVerify: ") + (rewardVerify ? "verified" : "not verified") +
         ", reward " + info.name + " x" + std::to_string(info.amount) + ", trans " + info.transId);
    if (rewardVerify) example->mgr().OnReward();
}

void MyRewardAdInteractListener::OnSkippedVideo() {
    Info("OnSkippedVideo");
}

void MyRewardAdInteractListener::OnWaterfallRitFillFail(const std::string& fillFailMessageInfo) {
    Info("OnWaterfallRitFillFail: " + fillFailMessageInfo);
}

void MyRewardAdInteractListener::OnAdShowFailed(int errcode, const std::string& errorMsg) {
    // Unlike OnVideoError and OnViewRenderFail, which only log, this failure also reaches the
    // manager.
    vl::Log::Error("MyRewardAdInteractListener.OnAdShowFailed" + Code(errcode, errorMsg));
    example->mgr().OnShowFailed();
}
