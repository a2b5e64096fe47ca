#pragma once
// The one walk of the scene that every renderer and the taps rely on. From a
// top node (the scene root, or a subtree drawn on its own) it lists, in draw
// order, what is drawn and what takes taps:
//
// - active nodes pre-order, each node's graphics (in component order) before
//   its children, so later siblings draw on top; the scene root's children are
//   the layers, bottom to top (the game's canvas first, a video playing over
//   everything after it), and no name is special;
// - a node's rotation is the sum of its own and its ancestors' z angles (a
//   rotation turns the node's drawing, it does not move its children);
// - an Image is a quad (a sprite tinted by its colour, or a plain colour) or a
//   rounded rectangle, cut on the right by its fill amount; transparent or
//   empty ones are left out, and so are unrotated ones wholly outside the
//   clip in force;
// - a Text is a label command with its layout key;
// - everything is clipped to the canvas box, except under a node marked
//   BeyondBox; a ScrollView clips its children to its rectangle (its bounding
//   box when rotated), nested ones to the overlap, and an empty overlap hides
//   the children outright;
// - a node marked ScreenFill is not clipped either, and its graphics grow
//   about its centre by the factor that makes the box cover the screen (1 on
//   a 9:16 screen); its children do not;
// - a node with a Graphic that catches taps (raycastTarget) and an area is a
//   hit target with the transform it is drawn with and the scroll views'
//   clip in force, so a rotated button is tapped where it is drawn, and a
//   point outside a scroll view's viewport reaches none of its content. The
//   canvas box does not cut taps: no finger reaches past the screen, and a
//   script may tap a button that is still sliding in from beyond it.

#include "platform/draw_list.h"

namespace vl {

class Node;

class DrawListBuilder {
public:
    struct Options {
        bool draws = true;    // the draw commands
        bool targets = true;  // the hit targets
        // The canvas box, in canvas units.
        Rect box{{0, 0}, {720, 1280}};
        // The whole screen in canvas units (CanvasViewport::Screen()): where
        // it reaches past the box, ScreenFill backdrops grow to cover it. An
        // empty one is the box.
        Rect screen;
    };

    // Replaces `out`'s contents with the picture of `top`.
    static void Build(const Node& top, DrawList& out, const Options& options);
    static void Build(const Node& top, DrawList& out) { Build(top, out, Options{}); }

private:
    struct Clip {
        bool bounded = true;
        bool viewport = false;  // set by a scroll view (the canvas box does not cut taps)
        Rect rect;
    };
    DrawListBuilder(DrawList& out, const Options& o) : out_(out), opt_(o) {}
    // `position` is n's world position (Node::position()).
    void Walk(const Node& n, const Clip& clip, float parentAngle, Vec3 position);
    void PushClip(const Clip& c);
    void PopClip();

    DrawList& out_;
    const Options& opt_;
    float coverScale_ = 1;
};

}  // namespace vl
