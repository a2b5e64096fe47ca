#pragma once
// The one walk of the scene that every renderer and the taps rely on. From a
// top node (the scene root, or a subtree drawn on its own) it lists, in draw
// order, what is drawn and, when asked, what takes taps (a tap itself asks
// TargetAt, which answers from the same geometry without the list):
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
        // The hit targets too. The renderers need none, and a tap asks
        // TargetAt, which answers as this list would.
        bool targets = false;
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
    // The topmost hit target under a canvas point, the one Build's targets
    // answer in DrawList::HitTest, or the null id. It walks from the top of
    // the draw order down and stops at the first hit, past every subtree
    // that holds nothing catching taps: a tap costs a few nodes, not the scene.
    static NodeId TargetAt(const Node& top, Vec2 canvasPoint, const Options& options);

private:
    struct Clip {
        bool bounded = true;
        bool viewport = false;  // set by a scroll view (the canvas box does not cut taps)
        Rect rect;
    };
    // Where a node is drawn, from its parent's world rotation and scale and
    // its own world position (Node::position()).
    struct Placed {
        float angle = 0;  // world rotation, degrees
        Vec3 scale;       // world scale (Node::lossyScale())
        Affine xf;        // its own units to canvas units
        bool axisAligned = true;
    };
    static Placed Place(const Node& n, float parentAngle, Vec3 position, Vec3 parentScale);
    // What a node's components make of it for the walk.
    struct Marks {
        bool beyond = false, scrolls = false, fills = false, target = false;
    };
    static Marks MarksOf(const Node& n);
    // The clip a scroll view gives its children (an empty rect shows none of them).
    static Clip Viewport(const Clip& clip, const Affine& xf, Vec2 size);
    // Whether the node, with a graphic catching taps, is a hit target at all.
    static bool Tappable(const Placed& at, Vec2 size);
    static NodeId Find(const Node& n, const Clip& clip, float parentAngle, Vec3 position, Vec3 parentScale,
                       Vec2 point);

    DrawListBuilder(DrawList& out, const Options& o) : out_(out), opt_(o) {}
    // `position` is n's world position, `parentScale` its parent's world scale.
    void Walk(const Node& n, const Clip& clip, float parentAngle, Vec3 position, Vec3 parentScale);
    void PushClip(const Clip& c);
    void PopClip();

    DrawList& out_;
    const Options& opt_;
    float coverScale_ = 1;
};

}  // namespace vl
