/*
 * Shows the run's hero on two tabs, of which one is active at a time. PopUp takes the hero if it
 * has none yet, pauses the run and opens the information tab; a tab switch goes through isOnAct,
 * and both end in UpdateView. UpdateView writes only to the visible tab, apart from the name and
 * figure, so a tab must be activated before the refresh. The close button releases the pause that
 * PopUp set.
 */
#include "screens/hero_panel.h"

#include "battleview/hero_sc.h"
#include "config/hero_config.h"
#include "run/map_panel.h"
#include "screens/monster_obj_cell_sc.h"
#include "screens/skill_view_cell_sc.h"
#include "ui/dialog_panel.h"
#include "ui/ui_mgr.h"

namespace {

// Accepts a null root, so a missing tab simply leaves its labels null.
vl::Text* LabelAt(vl::Node* root, const char* path) {
    vl::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<vl::Text>() : nullptr;
}

QScrollListSc* ListAt(vl::Node* root, const char* path) {
    vl::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<QScrollListSc>() : nullptr;
}

template <class Cell>
void AddCellTo(QScrollListSc* list) {
    // The list's own OnCreate goes first, before firstCell is read. The cell component is added
    // only where the template has none.
    if (!list) return;
    list->OnCreate();
    if (list->firstCell && !list->firstCell->GetComponent<CellSc>()) list->firstCell->AddComponent<Cell>();
}

}  // namespace

void HeroPanel::OnCreate() {
    SlidePanel::OnCreate();
    vl::Node* n = node();
    mInfoView = n->Find("InfoView");
    mSkillView = n->Find("SkillView");
    mAtkTxt = LabelAt(mInfoView, "Viewport/Content/PropertyBox/AtkTxt");
    mDefTxt = LabelAt(mInfoView, "Viewport/Content/PropertyBox/DefTxt");
    if (vl::Node* bar = mInfoView ? mInfoView->Find("Viewport/Content/PropertyBox/HpBar") : nullptr) {
        mHpSlider = bar->GetComponentInChildren<vl::Slider>(true);
        mHpTxt = bar->GetComponentInChildren<vl::Text>(true);
    }
    if (vl::Node* f = mInfoView ? mInfoView->Find("Viewport/Content/PropertyBox/HeroFig") : nullptr)
        mHeroFig = f->GetComponent<vl::Image>();
    monsterList = ListAt(mInfoView, "Viewport/Content/MonsterBox/MonsterList");
    mTitleNum = LabelAt(mInfoView, "Viewport/Content/MonsterBox/TitleNum");
    skillVwList = ListAt(mSkillView, "Viewport/Content");
    mNameTxt = LabelAt(n, "mNameTxt");
    AddCellTo<MonsterObjCellSc>(monsterList);
    AddCellTo<SkillViewCellSc>(skillVwList);
    // Only x is reset, which brings both tabs to the same horizontal place; they take turns there
    // by being switched on and off.
    for (vl::Node* tab : {mInfoView, mSkillView}) {
        if (!tab) continue;
        vl::Vec3 p = tab->localPosition();
        tab->SetLocalPosition({0, p.y, p.z});
    }
    if (mSkillView) mSkillView->SetActive(false);
    takeHero();
}

void HeroPanel::takeHero() {
    // The first hero found is kept. Creation may come before the run panel has one, so PopUp tries
    // again.
    if (heroUnit) return;
    MapPanel* map = UIMgr::GU<MapPanel>();
    if (map && map->heroSc) heroUnit = map->heroSc->heroUnit;
}

void HeroPanel::PopUp() {
    SlidePanel::PopUp();
    takeHero();
    if (MapPanel* map = UIMgr::GU<MapPanel>()) map->SetPause(true);
    if (mSkillView) mSkillView->SetActive(false);
    if (mInfoView) mInfoView->SetActive(true);
    // The callbacks are set again at each opening and capture this panel, which isOnAct then
    // updates.
    for (ToggleBtnSc* t : node()->GetComponentsInChildren<ToggleBtnSc>(true))
        t->onIsOn = [this](ToggleBtnSc* on) { isOnAct(on); };
    UpdateView();
}

void HeroPanel::UpdateView() {
    if (!heroUnit) return;
    const HeroUnit& h = *heroUnit;
    if (mInfoView && mInfoView->activeSelf()) {
        if (mAtkTxt) mAtkTxt->SetText(std::to_string(h.atkPoint));
        if (mDefTxt) mDefTxt->SetText(std::to_string(h.defPoint));
        // The casts keep the fraction: 45 of 60 gives 0.75, where integer division would give 0. A
        // maximum of 0 shows an empty bar instead of dividing by zero.
        if (mHpSlider) mHpSlider->SetValue(h.hp != 0 ? static_cast<float>(h.currHp) / static_cast<float>(h.hp) : 0.0f);
        if (mHpTxt) mHpTxt->SetText(std::to_string(h.currHp) + "/" + std::to_string(h.hp));
        if (monsterList) {
            monsterList->dataList.clear();
            for (const std::shared_ptr<MonsterObj>& m : h.monsterObjs) monsterList->dataList.emplace_back(m);
        }
        // The second number is the size of the slot vector: a monsterObjNum() of 3 with five slots
        // reads "（3/5）".
        if (mTitleNum)
            mTitleNum->SetText("（" + std::to_string(h.monsterObjNum()) + "/" + std::to_string(h.monsterObjs.size()) + "）");
        // The skill data is collected here, while the information tab is visible, and drawn
        // further down once the skill tab is. PopUp starts on the information tab, so the list is
        // filled before the first switch.
        if (skillVwList) {
            skillVwList->dataList.clear();
            for (const std::shared_ptr<SkillObj>& s : h.skills) skillVwList->dataList.emplace_back(s);
        }
        if (monsterList) monsterList->updateView();
    }
    if (mSkillView && mSkillView->activeSelf() && skillVwList) skillVwList->updateView();
    if (h.heroConfig) {
        if (mNameTxt) mNameTxt->SetText(h.heroConfig->mName);
        if (mHeroFig) mHeroFig->SetSprite("hero_" + std::to_string(h.heroConfig->Id));
    }
}

void HeroPanel::isOnAct(ToggleBtnSc* t) {
    // Tabs are told apart by their place among their siblings, so reordering the buttons in the
    // layout swaps their meaning. A null button selects the skills.
    const bool info = t && t->node()->siblingIndex() == 0;
    if (mInfoView) mInfoView->SetActive(info);
    if (mSkillView) mSkillView->SetActive(!info);
    UpdateView();
}

void HeroPanel::OnBtnClick() {
    SlidePanel::OnBtnClick();
    // Other buttons leave the fight paused.
    if (!curClickBtn || curClickBtn->name() != DialogPanel::CLOSE_BTN_NAME) return;
    if (MapPanel* map = UIMgr::GU<MapPanel>()) map->SetPause(false);
}
