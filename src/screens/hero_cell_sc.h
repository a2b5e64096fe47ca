#pragma once
// One hero of the hero choice: figure, name, the mark of the current hero,
// the lock cover of a hero not yet owned, and the outline of the tapped cell.
// A tap shows the hero's details and, if it is owned, makes it current.

#include <any>

#include "config/hero_config.h"
#include "platform/image.h"
#include "platform/node.h"
#include "platform/text.h"
#include "ui/cell_sc.h"

class ChooseHeroPanel;
class SaveData;

class HeroCellSc : public vl::ComponentOf<HeroCellSc, CellSc> {
public:
    HeroCellSc() = default;
    // A copy finds its own children when it is created.
    HeroCellSc(const HeroCellSc& o) : vl::ComponentOf<HeroCellSc, CellSc>(o) {}

    void OnCreate() override;
    // obj: the hero record (const HeroConfig*).
    void init(std::any obj) override;
    void OnCellClick() override;

    bool isHaveHero() const;
    bool isClk() const;

    vl::Text* hName = nullptr;
    vl::Node* hookIco = nullptr;
    vl::Node* up = nullptr;
    vl::Node* clkOutLine = nullptr;
    vl::Image* heroIco = nullptr;
    const HeroConfig* data = nullptr;
    SaveData* sd = nullptr;
    ChooseHeroPanel* ch = nullptr;
};
