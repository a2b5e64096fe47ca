#pragma once
// The pictures of the front door and the shop: the title logotype, the
// light a hero stands in, an empty devour socket and the burst a purchase
// flashes.

#include "pen.h"

namespace figures {

constexpr int kLogoW = 600, kLogoH = 200;

// "VORLUNE" in gold bars with a dark ink edge; its O is a maw ringed with
// teeth, and gold drips from two letters. On a kLogoW x kLogoH stage.
void PaintLogo(Pen& p);
// A soft cool light with a faint ring, behind a hero so that the darkest
// figure reads on the night background.
void PaintHalo(Pen& p, int size);
// A recessed round socket with rivets and a dashed inner ring: a devour slot
// that holds nothing yet.
void PaintSocket(Pen& p, int size);
// Gold rays and sparks around a bright core, for the moment something is
// bought.
void PaintBurst(Pen& p, int size);

}  // namespace figures
