#pragma once
// The layouts of the labels a renderer draws, kept from frame to frame: a
// label is laid out again only when its key (text, size, weight, box,
// wrapping, spacing, alignment) or the pixel scale the metrics answer for
// changes. A colour tween or a moving label costs no layout: glyphs of the
// label's own colour carry kOwnColor, which the renderer replaces with the
// label's colour of the frame.
//
// Labels not drawn in a frame are forgotten at its end.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/draw_list.h"
#include "platform/rich_text.h"

namespace vl {

class LabelLayoutCache {
public:
    // Stands for "the label's own colour" in the layouts.
    static constexpr Color kOwnColor{-1, -1, -1, 1};

    struct Entry {
        std::string text;
        LabelKey key;  // its text points at `text`
        float pxScale = 0;
        TextLayout layout;
        // The largest font size in the layout (markup may raise it).
        int maxSize = 0;
        // Changes with every new layout, so that what is made from one (a
        // label bitmap) can tell that it is out of date.
        long version = 0;
        long usedFrame = 0;
    };

    // The layout of `owner`'s label under this key, made with `metrics` when
    // it is new or its key or pixel scale changed.
    const Entry& Get(const void* owner, const LabelKey& key, float pxScale, GlyphMetrics& metrics);
    // Ends the frame: forgets the labels that were not asked for in it.
    void EndFrame();

    size_t size() const { return entries_.size(); }
    long layoutsMade() const { return made_; }

private:
    std::unordered_map<const void*, std::unique_ptr<Entry>> entries_;
    long frame_ = 1;
    long made_ = 0;
};

}  // namespace vl
