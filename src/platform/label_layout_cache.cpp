/*
 * Get lays a label out on first use or when something it depends on differs, and otherwise hands
 * back the kept entry; EndFrame then drops the entries whose frame stamp is old.
 */
#include "platform/label_layout_cache.h"

#include <algorithm>

namespace vl {

namespace {

bool Same(const LabelKey& a, const LabelKey& b) {
    return a.text == b.text && a.size == b.size && a.bold == b.bold && a.box == b.box && a.wrap == b.wrap &&
           a.spacing == b.spacing && a.h == b.h && a.v == b.v;
}

}  // namespace

const LabelLayoutCache::Entry& LabelLayoutCache::Get(const void* owner, const LabelKey& key, float pxScale,
                                                     GlyphMetrics& metrics) {
    auto& slot = entries_[owner];
    if (!slot) slot = std::make_unique<Entry>();
    Entry& e = *slot;
    e.usedFrame = frame_;
    if (e.version != 0 && e.pxScale == pxScale && Same(e.key, key)) return e;

    e.text = std::string(key.text);
    e.key = key;
    // The caller's text may not outlive this call, so the kept key is pointed at the entry's own
    // copy.
    e.key.text = e.text;
    e.pxScale = pxScale;
    const TextBox box{key.box.x, key.box.y, key.wrap, key.spacing, key.h, key.v};
    e.layout = LayoutRichText(ParseRichText(e.text, TextStyle{kOwnColor, key.bold, key.size}), metrics, box);
    e.maxSize = key.size;
    for (const TextLine& line : e.layout.lines)
        for (const PlacedGlyph& g : line.glyphs) e.maxSize = std::max(e.maxSize, g.style.size);
    // The first value given out is 1, so version 0 marks an entry that was never laid out.
    e.version = ++made_;
    return e;
}

void LabelLayoutCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second->usedFrame == frame_ ? std::next(it) : entries_.erase(it);
    ++frame_;
}

}  // namespace vl
