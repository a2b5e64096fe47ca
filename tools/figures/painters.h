#pragma once
// The figure painters. Each draws one figure on a 256x256 stage, facing +x,
// standing on the line y = 240, and returns the half-width of the shadow it
// casts there (0 for none). Monsters are mirrored by the caller so that
// they face the heroes. Shadows are returned in the painter's own
// units and shrink with the grade like the figure does.

#include "pen.h"

namespace figures {

constexpr double kGround = 240;

double PaintHero(Pen& p, int id);

// Families of four; `grade` is 1..4, the rarer the grander.
double PaintOoze(Pen& p, int grade);
double PaintBones(Pen& p, int grade);
double PaintBat(Pen& p, int grade);
double PaintFang(Pen& p, int grade);
double PaintGreed(Pen& p, int grade);
double PaintLarva(Pen& p);

// Shared bits of anatomy.
void Skull(Pen& p, double cx, double cy, double r, Rgba eyes, bool cracked = false);
void Bone(Pen& p, Pt a, Pt b, double w, Rgba c);
void Wing(Pen& p, Pt shoulder, const Pts& tips, Rgba membrane, Rgba bone);

}  // namespace figures

namespace figures {

// Scales everything drawn while it lives about the foot of the stage:
// how the lesser kinds of a family are made smaller than the greatest.
class StageScale {
  public:
    StageScale(Pen& p, double s) : p_(p) {
        p_.Save();
        p_.Translate(128, kGround);
        p_.Scale(s, s);
        p_.Translate(-128, -kGround);
    }
    ~StageScale() { p_.Restore(); }
    StageScale(const StageScale&) = delete;
    StageScale& operator=(const StageScale&) = delete;

  private:
    Pen& p_;
};

// Size by grade inside a family: the lowest is about three quarters of the greatest.
inline double GradeScale(int grade) {
    constexpr double k[] = {0.74, 0.84, 0.93, 1.0};
    return k[grade < 1 ? 0 : (grade > 4 ? 3 : grade - 1)];
}

}  // namespace figures
