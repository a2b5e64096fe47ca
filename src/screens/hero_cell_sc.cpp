/*
 * Draws one hero from the table record and the save record, and reports taps back to the panel.
 * The panel's curClkId is the shared selection: a tap writes it, then UpdateView refreshes the
 * cells, and each compares its own Id with it to show or hide the outline.
 */
#include "screens/hero_cell_sc.h"

#include <algorithm>
#include <string>

#include "screens/choose_hero_panel.h"
#include "shell/save_data.h"
#include "shell/some_utils.h"
#include "ui/ui_mgr.h"

void HeroCellSc::OnCreate() {
    if (vl::Node* n = node()->Find("hName")) hName = n->GetComponent<vl::Text>();
    if (vl::Node* n = node()->Find("heroIco")) heroIco = n->GetComponent<vl::Image>();
    hookIco = node()->Find("hookIco");
    up = node()->Find("up");
    clkOutLine = node()->Find("clkOutLine");
    sd = &SaveData::Ins();
}

bool HeroCellSc::isHaveHero() const {
    if (!data || !sd) return false;
    return std::find(sd->haveHeros.begin(), sd->haveHeros.end(), data->Id) != sd->haveHeros.end();
}

// False for every cell until the first tap, provided no hero has Id 0, as curClkId starts at 0.
bool HeroCellSc::isClk() const { return ch && data && ch->curClkId == data->Id; }

void HeroCellSc::init(std::any obj) {
    CellSc::init(std::move(obj));
    if (!sd) sd = &SaveData::Ins();
    ch = UIMgr::GU<ChooseHeroPanel>();
    // Throws if the list entry holds another type; a null pointer of the right type passes and
    // leaves the cell undrawn.
    data = std::any_cast<const HeroConfig*>(dataObj);
    if (!data) return;
    if (hName) hName->SetText(data->mName);
    if (heroIco) heroIco->SetSprite("hero_" + std::to_string(data->Id));
    if (hookIco) hookIco->SetActive(sd->currHeroId == data->Id);
    if (up) up->SetActive(!isHaveHero());
    if (clkOutLine) clkOutLine->SetActive(isClk());
}

void HeroCellSc::OnCellClick() {
    CellSc::OnCellClick();
    SomeUtils::BtnClkEff(node());
    if (!data) return;
    // Only an owned hero becomes current; the record is written at the next save.
    if (isHaveHero()) sd->currHeroId = data->Id;
    // curClkId is set before UpdateView because the refreshed cells read it in init. In the other
    // order the outline would stay on the cell tapped before.
    if (ch) {
        ch->curClkId = data->Id;
        ch->UpdateView(data);
    }
}
