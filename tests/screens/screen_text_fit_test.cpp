// Every label of the start screen and the screens it opens, with the longest
// texts the shipped tables give them, stays inside its own box and its box
// inside its parent's: laid out with the real font, as the renderer does.
#ifdef VORLUNE_HAVE_SDL

#include <string>
#include <vector>

#include "screens/choose_hero_panel.h"
#include "screens/hero_cell_sc.h"
#include "screens/talent_panel.h"
#include "screens_fixture.h"
#include "support/text_fit.h"

namespace {

struct TextFitTest : ScreensTest {
    textfit::Checker fit;

    void SetUp() override {
        std::string noFont;
        if (!fit.Open(&noFont)) GTEST_SKIP() << "no Chinese font: " << noFont;
    }
    void ExpectFits(const vl::Node* root, const std::string& when) { fit.ExpectFits(root, when); }
};

}  // namespace

TEST_F(TextFitTest, StartScreenAndDifficultyChoice) {
    Prepare([](SaveData& s) {
        s.diamond = 999999;
        s.currHeroId = 4;
    });
    Boot();
    Run(1.1f);  // the ad button is up
    for (int diff : {0, 1, 2, 3}) {
        SaveData::Ins().currDiffNum = diff;
        for (const HeroConfig& h : CfgMgr::Ins().heros) {
            SaveData::Ins().currHeroId = h.Id;
            UIMgr::GU<StartPanel>()->UpdateView();
            ExpectFits(At(START), "difficulty " + std::to_string(diff) + ", hero " + std::to_string(h.Id));
        }
    }
    SaveData::Ins().currDiffNum = 0;
    Tap(std::string(START) + "/startGameBtn");
    Run(0.5f);
    ExpectFits(At("Canvas/DialogUI/DifficultyDlg"), "difficulty choice");
}

TEST_F(TextFitTest, HeroChoiceForEveryHero) {
    Prepare([](SaveData& s) { s.diamond = 999999; });
    Boot();
    Tap(std::string(START) + "/chooseHeroBtn");
    Run(0.5f);
    ChooseHeroPanel* panel = UIMgr::GU<ChooseHeroPanel>();
    for (CellSc* c : panel->list->viewList) {
        Tap(c->node());
        ExpectFits(panel->node(), "hero " + std::to_string(static_cast<HeroCellSc*>(c)->data->Id));
    }
}

TEST_F(TextFitTest, TalentsAtEveryLevel) {
    for (int lvl = 0; lvl <= 5; ++lvl) {
        Prepare([&](SaveData& s) {
            s.diamond = 999999;
            s.talLvls = {lvl, lvl, lvl, lvl};
        });
        Boot();
        Tap(std::string(START) + "/giftBtn");
        Run(0.5f);
        ExpectFits(At("Canvas/UINormal/TalentPanel"), "level " + std::to_string(lvl));
    }
}

#endif  // VORLUNE_HAVE_SDL
