#pragma once
// The pictures that are not figures: menu icons (96x96, drawn pale where
// the menus are expected to tint them), the dungeon backdrop, the ledge and
// the devour swirl.

#include <string>
#include <vector>

#include "pen.h"

namespace figures {

// The icon names, in the order they are drawn.
const std::vector<std::string>& IconNames();
// Draws the named icon on a 96x96 stage; false if the name is not an icon.
bool PaintIcon(Pen& p, const std::string& name);

void PaintDungeon(Pen& p, int w, int h);
void PaintLedge(Pen& p, int w, int h);
void PaintEatEffect(Pen& p, int size);

}  // namespace figures
