#pragma once
// What the last frame drew, kept so that a renderer can tell whether a new
// draw list would draw the same picture and skip it: an idle screen whose
// timers wait, or whose components look every frame without changing a
// thing, then costs no drawing and no present.
//
// Two lists draw the same picture when their commands are the same, in the
// same order, in everything that reaches the pixels: kind, transform,
// rectangle, colour, sprite, fill, corner radius, clip and a label's text
// and layout key. Which node or which label object a command came from is
// not part of the picture.

#include <string>
#include <vector>

#include "platform/draw_list.h"

namespace vl {

class DrawListMemo {
public:
    // Whether `list` draws what the remembered list drew (never, before the
    // first Remember or after a Forget).
    bool Same(const DrawList& list) const;
    // Keeps a copy of `list`'s picture, texts and sprite names included.
    void Remember(const DrawList& list);
    void Forget();

private:
    struct Kept {
        DrawCmd cmd;  // without its views: the names and texts are the strings
        std::string sprite, text;
    };
    std::vector<Kept> kept_;
    bool valid_ = false;
};

}  // namespace vl
