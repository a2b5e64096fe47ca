/*
 * Plays the ad manager against the simulated network: loading, showing, paying, the cooldown, the
 * daily limit, failures and teardown. Game time moves only when a test calls RunFor or Step, while
 * the network reports from its own thread. A test therefore moves the clock, calls Pump to bring
 * the reports to the main thread, and only then checks the results. `failure` has to be set before
 * Init, because the fixture copies it into the options when the network is built.
 */
#include "ads/ad_mgr.h"

#include <thread>

#include "ads/my_reward_ad_interact_listener.h"
#include "ads_fixture.h"
#include "config/cfg_mgr.h"
#include "game/game_main_sc.h"

namespace {

using Texts = std::vector<std::string>;

struct AdsMgr : AdsFixture {
    int rewards = 0;
    std::thread::id rewardThread;
    // The callback captures the fixture, so it must not outlive the test. It notes the thread of
    // its latest call, which lets a test prove that the payment ran on the main thread.
    std::function<void()> Reward() {
        return [this] {
            ++rewards;
            rewardThread = std::this_thread::get_id();
        };
    }
    int AdTimes() { return SaveData::Ins().adTimes; }
};

}  // namespace

TEST_F(AdsMgr, AWatchedVideoCountsPaysOnceOnTheMainThreadAndTheNextOneLoads) {
    // One below the daily limit: this play makes it 15, so the request at the end of the test is
    // refused.
    SaveData::Ins().adTimes = 14;
    InitAndLoad();

    ads().PlayVdAd(Reward());
    EXPECT_EQ(AdTimes(), 15);  // counted when the show is asked for
    EXPECT_FALSE(ads().allowPlay);
    // Asking for the show uses up the loaded video; another has to load before the next show.
    EXPECT_FALSE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    EXPECT_TRUE(sim()->layer()->activeInHierarchy());
    // Pump leaves the clock where it is, so the video is still at its start and no reward can be
    // due.
    Pump();
    EXPECT_EQ(rewards, 0);

    // The network reports the reward through both of its forms; it pays once.
    engine.RunFor(kVideo + 0.05f);
    Pump();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
    EXPECT_EQ(vl::Log::Count("MyRewardAdInteractListener.OnRewardVerify: verified"), 2);
    // Paying empties the stored callback, so the second of the two verified reports finds nothing
    // left to pay.
    EXPECT_FALSE(ads().rewardSucc);

    engine.events().TapNode(sim()->layer()->Find(Sim::kCloseBtnName));
    Pump();
    EXPECT_FALSE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    // The next video is asked for 1 s after the close.
    engine.RunFor(AdMgr::NEXT_LOAD_DELAY - 0.05f);
    Pump();
    EXPECT_FALSE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    engine.RunFor(0.1f);
    Pump();
    EXPECT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    EXPECT_EQ(rewards, 1);

    // Fifteen today: refused, whatever the cooldown says.
    engine.RunFor(60);
    // 60 s outlasts the longest cooldown, 59 s, so only the daily count can cause the refusal
    // below.
    ASSERT_TRUE(ads().allowPlay);
    ads().PlayVdAd(Reward());
    EXPECT_EQ(LastTip(), "今日广告次数达上限");
    EXPECT_EQ(AdTimes(), 15);
    EXPECT_FALSE(sim()->showing());
    EXPECT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
}

TEST_F(AdsMgr, TheCooldownRefusesASecondVideoForFortyToFiftyNineSeconds) {
    // The seed decides the length of the cooldown; several seeds try several lengths against the
    // same bounds.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        AdMgr::Dispose();
        SaveData::Ins().adTimes = 0;
        vl::Random::Seed(seed);
        InitAndLoad();
        ads().PlayVdAd(Reward());
        WatchToTheEnd();
        ASSERT_EQ(rewards, 1);
        rewards = 0;
        // 10 s after the first request.
        engine.RunFor(10 - (kVideo + 0.05f));
        ads().PlayVdAd(Reward());
        // The cooldown tip ends in "!", while the tip for a video that is not loaded has none, so
        // the text tells which check refused.
        EXPECT_EQ(LastTip(), "广告还没准备好!");
        EXPECT_EQ(AdTimes(), 1);
        EXPECT_FALSE(sim()->showing());

        // Counted from the first request, the clock now stands at 39.9 s, just under the shortest
        // wait; the next run takes it to 59.1 s, just over the longest. Both checks therefore hold
        // for whatever wait was drawn.
        engine.RunFor(39.9f - 10);
        EXPECT_FALSE(ads().allowPlay);
        engine.RunFor(59.1f - 39.9f);
        EXPECT_TRUE(ads().allowPlay);
        // Makes sure the load report of the replacement video has reached the main thread before
        // that video is asked for.
        Pump();
        ads().PlayVdAd(Reward());
        EXPECT_EQ(AdTimes(), 2);
        EXPECT_TRUE(sim()->showing());
        WatchToTheEnd();
        EXPECT_EQ(rewards, 1);
        rewards = 0;
    }
}

TEST_F(AdsMgr, ARequestWithNoVideoLoadedNeitherCountsNorHoldsUpTheNextOne) {
    ads().Init();
    // Inside the first two seconds nothing has been asked of the network yet.
    ads().PlayVdAd(Reward());
    EXPECT_EQ(Tips(), Texts{"广告还没准备好"});
    EXPECT_TRUE(vl::Log::Contains("请先加载广告或等广告加载完成"));
    EXPECT_EQ(AdTimes(), 0);
    EXPECT_TRUE(ads().allowPlay);
    EXPECT_FALSE(sim()->showing());

    engine.RunFor(AdMgr::FIRST_LOAD_DELAY);
    Pump();
    // Only about 2 s after the refused request, far less than 40 s: this play goes through because
    // the refusal started no cooldown.
    ads().PlayVdAd(Reward());
    EXPECT_EQ(AdTimes(), 1);
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsMgr, AFailedLoadTriesAgainFiveSecondsLater) {
    failure = Sim::Failure::NoFill;
    ads().Init();
    engine.RunFor(AdMgr::FIRST_LOAD_DELAY);
    Pump();
    EXPECT_EQ(vl::Log::Count("RewardAdListener.OnError"), 1);
    ads().PlayVdAd(Reward());
    EXPECT_EQ(Tips(), Texts{"广告还没准备好"});
    EXPECT_EQ(AdTimes(), 0);

    // Stops at 4.95 s, where the error count must still be 1; the further 0.1 s passes the 5 s
    // mark and brings the second error.
    engine.RunFor(AdMgr::RELOAD_DELAY - 0.05f);
    Pump();
    EXPECT_EQ(vl::Log::Count("RewardAdListener.OnError"), 1);
    engine.RunFor(0.1f);
    Pump();
    EXPECT_EQ(vl::Log::Count("RewardAdListener.OnError"), 2);
}

TEST_F(AdsMgr, AFailedShowTipsAndLoadsAgainWithoutPaying) {
    failure = Sim::Failure::ShowFailed;
    InitAndLoad();
    ads().PlayVdAd(Reward());
    EXPECT_EQ(AdTimes(), 1);  // a video counts from the request to show it
    Pump();
    EXPECT_EQ(Tips(), Texts{"无广告可放"});
    // ... and the failed show loads a new video at once.
    EXPECT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    // Runs 3.5 s, past the point where a 1.5 s video would have ended, so that a late reward would
    // be noticed.
    engine.RunFor(kVideo + 2);
    Pump();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsMgr, AVideoClosedEarlyPaysNothing) {
    failure = Sim::Failure::ClosedEarly;
    InitAndLoad();
    ads().PlayVdAd(Reward());
    engine.RunFor(kVideo / 2);
    engine.events().TapNode(sim()->layer()->Find(Sim::kCloseBtnName));
    Pump();
    // The tap came at 0.75 s. Another 1.5 s passes both the natural end of the video and the 1 s
    // delay before the next load.
    engine.RunFor(kVideo);
    Pump();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(AdTimes(), 1);
    EXPECT_TRUE(vl::Log::Contains("MyRewardAdInteractListener.OnSkippedVideo"));
    // Closing still brings the next video.
    EXPECT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
}

TEST_F(AdsMgr, RewardReportsFromAnyThreadPayOnceAndOnlyWhenVerified) {
    ads().Init();
    // Stores the callback directly instead of playing a video, so the listener can be tested
    // without a show.
    ads().rewardSucc = Reward();
    auto listener = std::make_shared<MyRewardAdInteractListener>(ads().rewardVideo.get());
    listener->OnRewardVerify(false);
    listener->OnRewardVerify(false, vl::RewardVideoReward{});
    engine.Step(0);
    EXPECT_EQ(rewards, 0);
    // An unverified report must leave the callback in place, or the verified one that follows
    // could not pay.
    EXPECT_TRUE(ads().rewardSucc);

    std::thread sdkThread([&] {
        listener->OnRewardVerify(true);
        listener->OnRewardVerify(true, vl::RewardVideoReward{"reward", 1, "t"});
    });
    // Joining first guarantees that both reports have been made before the checks, so the zero
    // below is not a matter of timing.
    sdkThread.join();
    EXPECT_EQ(rewards, 0);  // nothing runs off the main thread
    engine.Step(0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
}

TEST_F(AdsMgr, ReportsQueuedForADisposedManagerAreDropped) {
    InitAndLoad();
    ads().PlayVdAd(Reward());
    engine.RunFor(kVideo - 0.05f);
    // The video ends in this last step, after the step has drained the
    // dispatcher: the reward is left waiting for the main thread.
    engine.Step(0.1f);
    // Waits for the network without Pump, which would run the queued reward. The next assertion
    // confirms that something is waiting; otherwise the test would prove nothing.
    ASSERT_TRUE(sim()->WaitUntilIdle());
    ASSERT_FALSE(engine.dispatcher().Empty());
    AdMgr::Dispose();
    engine.RunFor(60);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(engine.root()->Find(Sim::kLayerName), nullptr);
}

TEST_F(AdsMgr, TheGameEntrySetsTheManagerUpAtStartUp) {
    vl::Node::Create("GameMain", engine.root())->AddComponent<GameMainSc>();
    // The test never calls Init itself, so these values can only come from adding the game's entry
    // component.
    EXPECT_TRUE(ads().isInitMSDK);
    EXPECT_TRUE(ads().allowPlay);
    ASSERT_NE(sim(), nullptr);
    EXPECT_TRUE(sim()->isSetUp());
    EXPECT_TRUE(vl::Log::Contains("AdMgr: the ad SDK is initialised for Vorlune_android"));
    engine.RunFor(AdMgr::FIRST_LOAD_DELAY - 0.05f);
    Pump();
    EXPECT_FALSE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    engine.RunFor(0.1f);
    Pump();
    EXPECT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    // The fixture's destructor does not dispose this singleton, so the test has to.
    CfgMgr::Dispose();
}

TEST_F(AdsMgr, InitAgainStartsAFreshNetworkInTheScene) {
    failure = Sim::Failure::NoFill;
    ads().Init();
    // Keeps the id rather than a pointer, since the node is gone after the second Init and a
    // pointer to it would dangle.
    vl::NodeId firstLayer = sim()->layer()->id();
    ads().LoadAd();  // its failure may be on its way while the network is replaced
    failure = Sim::Failure::None;
    ads().Init();
    EXPECT_EQ(vl::Node::FromId(firstLayer), nullptr);
    // Runs whatever is queued at this point, including a failure the first network may have
    // reported, before the layers are counted.
    engine.Step(0);
    int layers = 0;
    for (int i = 0; i < engine.root()->childCount(); ++i)
        layers += engine.root()->child(i)->name() == Sim::kLayerName;
    EXPECT_EQ(layers, 1);
    engine.RunFor(AdMgr::FIRST_LOAD_DELAY);
    Pump();
    ads().PlayVdAd(Reward());
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
}
