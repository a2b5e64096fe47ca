/*
 * Offers one monster for a star gain and applies the gain when its button is tapped. init stores
 * the shared monster and opens the button. OnInnerBtnClk raises the star count on that shared
 * object, has the hero unit recompute, and finally hands the monster to ChooseUpStarDlg.
 */
#include "screens/up_start_cell_sc.h"

#include "battleview/hero_sc.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/node.h"
#include "run/map_panel.h"
#include "screens/choose_up_star_dlg.h"
#include "screens/monster_kind_view.h"
#include "ui/ui_mgr.h"

void UpStartCellSc::OnCreate() {
    if (vl::Node* n = node()->Find("nameTxt")) nameTxt = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("starList")) starList = n->GetComponent<StarListSc>();
    if (vl::Node* n = node()->Find("Figure")) mFigure = n->GetComponent<vl::Image>();
}

// A cell dimmed in an earlier showing becomes tappable again.
void UpStartCellSc::OnActivate() { SetOpen(true); }

// A cell whose star has been given dims its button, so the player sees it
// will not answer.
void UpStartCellSc::SetOpen(bool open) {
    // innerBtn may still be null when activation comes before init, which sets the state again
    // after InitInnerBtn.
    if (!innerBtn) return;
    innerBtn->SetInteractable(open);
    if (auto* img = innerBtn->node()->GetComponent<vl::Image>()) img->SetAlpha(open ? 1.0f : 0.5f);
}

void UpStartCellSc::init(std::any obj) {
    CellSc::init(obj);
    InitInnerBtn();
    SetOpen(true);
    data.reset();
    if (auto* m = std::any_cast<std::shared_ptr<MonsterObj>>(&obj)) data = *m;
    if (!data) return;
    if (nameTxt) nameTxt->SetText(data->colName());
    if (starList) starList->setStarNum(data->starNum());
    if (mFigure) mFigure->SetSprite(MonsterKindView::FigureOf(data->Id));
}

void UpStartCellSc::OnInnerBtnClk() {
    CellSc::OnInnerBtnClk();
    if (!data) return;
    // The monster is shared, not copied, so its other holders see the new star. It must change
    // before the hero's figures are counted below.
    data->SetStarNum(data->starNum() + 1);
    if (starList) starList->setStarNum(data->starNum());
    if (MapPanel* map = UIMgr::GU<MapPanel>(); map && map->heroSc && map->heroSc->heroUnit) {
        HeroUnit& hero = *map->heroSc->heroUnit;
        hero.initMnstSkill();
        hero.countData();
        hero.UpdateView();
    }
    // Called last, so the dialog reacts once the star and the hero's figures are up to date.
    if (ChooseUpStarDlg* dlg = UIMgr::GU<ChooseUpStarDlg>()) dlg->AfterUpStar(*data);
}
