// What the player sees of the hero panel, the devoured-monster dialog, the
// handbook, the monster detail and the star-up choice: every shown label,
// laid out with the real font, stays inside its box and its box inside its
// parent, for every monster kind and hero. Each screen is also drawn to a
// PNG (in the temporary folder, or in $VORLUNE_SHOTS_DIR when set) for a
// person to look at.
#ifdef VORLUNE_HAVE_SDL

#include <cstdlib>
#include <filesystem>

#include "battle/monster_view_obj.h"
#include "meta_fixture.h"
#include "platform/sdl/offscreen_canvas.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/hand_book_panel.h"
#include "screens/hero_panel.h"
#include "screens/monster_detail_dlg.h"
#include "screens/monster_dlg.h"
#include "support/text_fit.h"

using metatest::MetaTest;

namespace {

struct MetaPictureTest : MetaTest {
    textfit::Checker fit;

    void SetUp() override {
        std::string noFont;
        if (!fit.Open(&noFont)) GTEST_SKIP() << "no Chinese font: " << noFont;
    }
    void ExpectFits(const vl::Node* root, const std::string& when) { fit.ExpectFits(root, when); }

    void Shot(const std::string& file) {
        const char* dirEnv = std::getenv("VORLUNE_SHOTS_DIR");
        const std::string out = dirEnv ? std::string(dirEnv) + "/" + file : dir / file;
        std::string err;
        EXPECT_TRUE(vl::sdl::RenderToPng(*engine->root(), out, &err)) << err;
    }
};

// Five held monsters of different grades and stars, so that every look of a
// slot shows at once.
void FiveHeld(SaveData& s) {
    s.currHeroId = 4;
    s.monsterObjIds = {12, 0, 3, 19, 5};
    s.starNums = {5, 0, 3, 1, 0};
}

TEST_F(MetaPictureTest, HeroPanelAndMonsterDialog) {
    Boot(FiveHeld);
    HeroPanel* panel = UIMgr::GU<HeroPanel>();
    panel->PopUp();
    Run(0.5f);
    ExpectFits(panel->node(), "hero panel");
    Shot("hero_panel.png");

    Tap(std::string("Canvas/UINormal/HeroPanel/Tabs/Tab1"));
    Run(0.2f);
    ExpectFits(panel->node(), "skill tab");
    Shot("hero_skills.png");
    Tap(std::string("Canvas/UINormal/HeroPanel/Tabs/Tab0"));
    Run(0.2f);

    for (int slot : {0, 2, 3, 4}) {
        UIMgr::GU<MonsterDlg>()->PopUp(hero().monsterObjs[static_cast<size_t>(slot)]);
        Run(0.5f);
        ExpectFits(UIMgr::GU<MonsterDlg>()->node(), "monster dialog, slot " + std::to_string(slot));
        if (slot == 2) Shot("monster_dlg.png");
    }
    // Every hero's name fits the title.
    for (const HeroConfig& h : CfgMgr::Ins().heros) {
        SaveData::Ins().currHeroId = h.Id;
        hero().Init(map->heroSc);
        panel->UpdateView();
        ExpectFits(panel->node(), "hero " + std::to_string(h.Id));
    }
}

TEST_F(MetaPictureTest, HandBookAndDetailForEveryKind) {
    Boot();
    HandBookPanel* book = UIMgr::GU<HandBookPanel>();
    book->PopUp();
    Run(0.5f);
    Shot("handbook.png");
    for (CellSc* c : book->btnContent->viewList) {
        book->onClk(c);
        ExpectFits(book->node(), "handbook, kind " + TextOf(c->node()));
    }
    Tap("Canvas/DialogUI/HandBookPanel/CloseBtn");
    Run(0.5f);
    for (const std::shared_ptr<MonsterViewObj>& m : CfgMgr::Ins().monsterViews) {
        UIMgr::GU<MonsterDetailDlg>()->PopUp(m->Id);
        Run(0.5f);
        ExpectFits(UIMgr::GU<MonsterDetailDlg>()->node(), "detail, kind " + std::to_string(m->Id));
        if (m->Id == 11) Shot("monster_detail.png");
    }
}

TEST_F(MetaPictureTest, StarUpChoice) {
    Boot(FiveHeld);
    UIMgr::GU<ChooseUpStarDlg>()->PopUp(std::any{});
    Run(0.5f);
    ExpectFits(UIMgr::GU<ChooseUpStarDlg>()->node(), "star-up choice");
    Shot("up_star.png");
}

}  // namespace

#endif  // VORLUNE_HAVE_SDL
