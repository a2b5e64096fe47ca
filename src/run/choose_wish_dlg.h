#pragma once
// The wish pool's offer: two wishes drawn from the floor's wish group, one to
// choose for free or both traded for 50 gold. A chosen wish re-weights the
// current floor's monster group, so that sweeps bring its kinds more often,
// until the hero leaves the floor or the run ends (MapPanel::RecoerMstrRdCfg).
//
// The offer stays drawn until it is taken: closing the dialog and opening it
// again, on this floor or a later one, shows the same two wishes.
//
// The re-weighting keeps the group's own values aside (cacheRdProbs) and
// always starts from them, so applying the active wish again, as every
// entry of the run panel does, gives the same table and the undo restores
// the table as it was shipped.

#include <any>
#include <optional>
#include <vector>

#include "ui/dialog_panel.h"

class MapPanel;
class QScrollListSc;
struct WishConfig;

class ChooseWishDlg : public vl::ComponentOf<ChooseWishDlg, DialogPanel> {
  public:
    static constexpr const char* kPanelName = "ChooseWishDlg";
    // Wishes offered at each opening.
    static constexpr int OFFER_COUNT = 2;

    ChooseWishDlg() = default;
    // A copy is a new dialog: it finds its own children when it is created.
    ChooseWishDlg(const ChooseWishDlg& o) : vl::ComponentOf<ChooseWishDlg, DialogPanel>(o) {}

    QScrollListSc* chooseList = nullptr;
    MapPanel* mp = nullptr;
    // The wishes on offer; empty when none is pending.
    std::vector<const WishConfig*> wList;
    // The current floor's monster group as it was before the wish, in group order.
    std::vector<float> cacheRdProbs;

    void OnCreate() override;
    using DialogPanel::PopUp;
    // Draws the offer if none is pending and shows it; obj is not used.
    void PopUp(std::any obj) override;
    void OnBtnClick() override;
    // The offer is taken: it is forgotten, the floor's pool goes, the dialog closes.
    void ChooseOneWish();
    // Applies SaveData::wishId to the current floor's monster group.
    void LaunchWish();
    // Puts the re-weighted group back as it was; false when nothing was changed.
    bool RestoreProbs();

    // The monster kinds a wish favours; wish 6 favours the devoured kinds.
    static std::vector<int> TargetKinds(int wishId, const std::vector<int>& devoured);

  private:
    // The group cacheRdProbs belongs to.
    std::optional<int> cacheRandomId;
};
