#pragma once
// The scene the ad tests play in: canvas layers, the UI pool and the shipped
// layouts, a save store in a temporary folder, fresh singletons, and the
// simulated ad network made fast (loads in a millisecond or two, videos of
// 1.5 s) with a failure mode the test may choose before Init.
//
// The network reports on its own thread; Pump() waits for it to have
// delivered everything and then runs, without moving the clock, what it
// queued for the main thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_mgr.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "platform/simulated_reward_video_sdk.h"
#include "platform/text.h"
#include "game/game_components.h"
#include "game/outside_links.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/game_links.h"
#include "ui/ui_mgr.h"

struct AdsFixture : ::testing::Test {
    using Sim = vl::SimulatedRewardVideoSdk;
    static constexpr float kVideo = 1.5f;

    TempDir dir;
    vl::SaveStore store{dir / "save"};
    vl::Engine engine;
    // Wired as a game is: this test's store, the shipped resources, a quiet log.
    OutsideLinks outside{[this] {
        GameLinks links;
        links.store = &store;
        links.resourceRoot = VORLUNE_SOURCE_RES_DIR;
        links.logEcho = false;
        return links;
    }()};
    vl::Node* canvas = nullptr;
    Sim::Failure failure = Sim::Failure::None;

    AdsFixture() {
        vl::Log::Clear();
        vl::Prefab::ClearCache();
        SaveData::Dispose();
        RegisterGameComponents();
        canvas = vl::Node::Create("Canvas", engine.root());
        canvas->SetSize({720, 1280});
        for (const char* layer : {"UINormal", "DialogUI"})
            vl::Node::Create(layer, canvas)->SetSize({720, 1280});
        engine.pools().Register(UIMgr::UI_POOL_NAME, "Qorin/Prefab/Pool");
        UIMgr::Dispose();
        UIMgr::Ins().Attach(engine);
        AdMgr::Dispose();
        UIMgr::Ins().links().adSdk = [this](vl::Engine& e, const AdSettings& s) {
            Sim::Options o = s.simulated;
            o.loadMsMin = 0;
            o.loadMsMax = 2;
            o.videoSeconds = kVideo;
            o.failure = failure;
            o.seed = 5;
            return std::make_unique<Sim>(e, o);
        };
        vl::Random::Seed(3);
    }
    ~AdsFixture() override {
        AdMgr::Dispose();
        UIMgr::Dispose();
        vl::Prefab::ClearCache();
        SaveData::Dispose();
    }

    AdMgr& ads() { return AdMgr::Ins(); }
    Sim* sim() { return dynamic_cast<Sim*>(ads().sdk()); }

    // Everything the network has to say, then what it queued for the main thread.
    void Pump() {
        for (int i = 0; i < 8; ++i) {
            if (Sim* s = sim()) {
                ASSERT_TRUE(s->WaitUntilIdle());
            }
            if (engine.dispatcher().Empty()) return;
            engine.Step(0);
        }
        FAIL() << "the ad network kept reporting";
    }
    // Init, and the first video loaded (it is asked for 2 s after Init).
    void InitAndLoad() {
        ads().Init();
        engine.RunFor(AdMgr::FIRST_LOAD_DELAY);
        Pump();
        ASSERT_TRUE(ads().rewardVideo->rewardVideoAdLoadSuccess);
    }
    // Plays the stand-in to the end and closes it, as a viewer would.
    void WatchToTheEnd() {
        ASSERT_TRUE(sim()->showing());
        engine.RunFor(kVideo + 0.05f);
        Pump();
        vl::Node* close = sim()->layer()->Find(Sim::kCloseBtnName);
        ASSERT_TRUE(close->activeInHierarchy());
        ASSERT_TRUE(engine.events().TapNode(close));
        Pump();
    }
    // The texts of the floating tips on screen, oldest first.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (int i = 0; i < canvas->childCount(); ++i) {
            vl::Node* n = canvas->child(i);
            if (n->name() == "TipWord" && n->activeInHierarchy())
                out.push_back(n->GetComponentInChildren<vl::Text>()->text());
        }
        return out;
    }
    std::string LastTip() const {
        auto all = Tips();
        return all.empty() ? std::string("(no tip)") : all.back();
    }
};
