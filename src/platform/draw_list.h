#pragma once
// A frame's picture as a flat list of draw commands, bottom to top, made by
// one walk of the scene (DrawListBuilder) and only submitted by a renderer:
// the window's, the offscreen picture's and the page's draw the same list,
// and the taps are tested against the same geometry.
//
// Everything is in canvas units (origin at the canvas centre, y up). A
// command carries the transform from its node's own units (origin at the
// node's centre, y up) into canvas units, with the node's world scale and
// rotation in it.
//
// The list points into the scene (label texts, sprite names): it is good for
// the frame it was made in, until the tree changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/node_id.h"
#include "platform/rich_text.h"

namespace vl {

class Text;

// p' = (a x + c y + e, b x + d y + f)
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse; the caller checks that the determinant is not zero.
    Affine Inverse() const;
    // The axis-aligned box around a local rectangle's four corners.
    Rect Bounds(const Rect& local) const;
};

// What a label's layout is made from: when none of it changes, the layout
// of the last frame is still good (a colour or a position never needs one).
struct LabelKey {
    std::string_view text;  // rich text, markup included
    int size = 0;
    bool bold = false;
    Vec2 box;
    bool wrap = false;
    float spacing = 0;
    TextHAlign h = TextHAlign::Center;
    TextVAlign v = TextVAlign::Middle;
};

struct DrawCmd {
    enum class Kind : std::uint8_t {
        Quad,       // a rectangle in a colour, or a sprite tinted by it
        RoundRect,  // a rectangle in a colour with rounded corners
        Label,      // a text label laid out in its box
        ClipPush,   // from here on only `rect` shows (already cut by the clip it replaces)
        ClipPop,    // back to the clip before the matching push
    };
    Kind kind = Kind::Quad;
    // No rotation (a multiple of a full turn).
    bool axisAligned = true;
    // World scale exactly 1 on both axes.
    bool unscaled = true;
    // ClipPush: no clip at all (a node drawn beyond the canvas box).
    bool unbounded = false;
    Affine xf;
    // Quad, RoundRect: the part of the node drawn, in its own units (the fill
    // amount cuts its right side). Label: the node's box, centred on 0.
    // ClipPush: the clip in canvas units.
    Rect rect;
    Color color;
    // Quad: the sprite's name, or empty for plain colour.
    std::string_view sprite;
    // Quad with a sprite: the share of the sprite's width shown, from its left.
    float fill = 1;
    // RoundRect: the corner radius in the node's units.
    float radius = 0;
    // Label: the label (whose layout the renderer keeps) and its layout key.
    const Text* label = nullptr;
    LabelKey key;
    NodeId node;
};

// A node that takes taps, in draw order, with the geometry it is drawn with.
struct HitTarget {
    NodeId node;
    Affine toLocal;  // canvas units to the node's own
    Vec2 half;       // half its size, in its own units
    bool clipped = true;
    Rect clip;  // canvas units; only a point inside can hit the node

    // Whether a canvas point falls on the node as drawn, inside its clip.
    bool Covers(Vec2 canvasPoint) const;
};

class DrawList {
public:
    std::vector<DrawCmd> cmds;
    std::vector<HitTarget> targets;

    void Clear() {
        cmds.clear();
        targets.clear();
    }
    // The topmost target under a canvas point (the last in draw order whose
    // rectangle, as drawn, and clip both contain it), or 0.
    NodeId HitTest(Vec2 canvasPoint) const;
};

}  // namespace vl
