#include "ads/dog_dlg.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads_fixture.h"

namespace {

struct AdsDogDlg : AdsFixture {
    int viewUpdates = 0;
    int adBtnHides = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    DogDlg* dlg = nullptr;

    AdsDogDlg() {
        DogDlg::updateStartView = [this] { ++viewUpdates; };
        DogDlg::hideStartAdBtn = [this] { ++adBtnHides; };
        DogDlg::showTipDlg = [this](const std::string& t, const std::string& c) {
            messages.emplace_back(t, c);
        };
        SaveData::Ins().diamond = 100;
        dlg = UIMgr::GU<DogDlg>();
    }
    ~AdsDogDlg() override {
        DogDlg::updateStartView = nullptr;
        DogDlg::hideStartAdBtn = nullptr;
        DogDlg::showTipDlg = nullptr;
    }
    void Open() {
        dlg->PopUp(std::any{});
        engine.RunFor(0.5f);
    }
    bool Tap(const char* child) { return engine.events().TapNode(dlg->node()->Find(child)); }
    int Saves() { return vl::Log::Count("存档！！"); }
    int StoredDiamonds() {
        return nlohmann::json::parse(store.Read("save").value_or("{}")).value("diamond", -1);
    }
};

}  // namespace

TEST_F(AdsDogDlg, WatchingAddsExactly666ClosesTheDialogHidesTheAdButtonAndSaves) {
    ASSERT_NE(dlg, nullptr);
    InitAndLoad();
    Open();
    ASSERT_TRUE(Tap("watchBtn"));
    ASSERT_TRUE(sim()->showing());
    EXPECT_EQ(SaveData::Ins().diamond, 100);

    WatchToTheEnd();
    EXPECT_EQ(SaveData::Ins().diamond, 766);  // the reward came in both forms, paid once
    EXPECT_EQ(viewUpdates, 1);
    EXPECT_EQ(adBtnHides, 1);
    EXPECT_EQ(LastTip(), "钻石+666");
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(StoredDiamonds(), 766);
    EXPECT_EQ(SaveData::Ins().adTimes, 1);
    engine.RunFor(0.3f);
    EXPECT_FALSE(dlg->node()->activeSelf());
    EXPECT_TRUE(messages.empty());
}

TEST_F(AdsDogDlg, ClosingWithoutWatchingGrantsNothing) {
    InitAndLoad();
    Open();
    ASSERT_TRUE(Tap("CloseBtn"));
    engine.RunFor(0.3f);
    EXPECT_FALSE(dlg->node()->activeSelf());
    EXPECT_FALSE(sim()->showing());
    engine.RunFor(5);
    Pump();
    EXPECT_EQ(SaveData::Ins().diamond, 100);
    EXPECT_EQ(SaveData::Ins().adTimes, 0);
    EXPECT_EQ(Saves(), 0);
    EXPECT_EQ(viewUpdates + adBtnHides, 0);
}

TEST_F(AdsDogDlg, WithNoVideoTheDialogStaysOpenAndNothingIsGranted) {
    ads().Init();  // the first video is not loaded yet
    Open();
    ASSERT_TRUE(Tap("watchBtn"));
    EXPECT_EQ(LastTip(), "广告还没准备好");
    engine.RunFor(0.5f);
    EXPECT_TRUE(dlg->node()->activeSelf());
    EXPECT_EQ(SaveData::Ins().diamond, 100);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(AdsDogDlg, AGrantThatFailsHalfwayKeepsTheDiamondsOnceSavesAndSaysSo) {
    Open();
    DogDlg::updateStartView = [] { throw std::runtime_error("the start screen is gone"); };
    dlg->addDo();
    EXPECT_EQ(SaveData::Ins().diamond, 766);
    EXPECT_EQ(StoredDiamonds(), 766);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "异常");
    EXPECT_EQ(messages[0].second, "奖励发放异常，重启游戏后会正常到账！");
    // The steps after the failure are skipped: no tip, no close, the ad button stays.
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(adBtnHides, 0);
    engine.RunFor(0.5f);
    EXPECT_TRUE(dlg->node()->activeSelf());

    // Even with no message dialog to say it, the save still runs.
    DogDlg::showTipDlg = nullptr;
    DogDlg::hideStartAdBtn = [] { throw std::logic_error("no ad button"); };
    DogDlg::updateStartView = nullptr;
    dlg->addDo();
    EXPECT_EQ(SaveData::Ins().diamond, 766 + 666);
    EXPECT_EQ(StoredDiamonds(), 766 + 666);
    EXPECT_EQ(LastTip(), "奖励发放异常，重启游戏后会正常到账！");
}
