/*
 * Keeps a private copy of the last draw list and compares a new list with it, command by command
 * and by exact values. Remember fills the copy and marks it valid, Same reads it, and Forget
 * empties it and clears the mark.
 */
#include "platform/draw_list_memo.h"

namespace vl {

namespace {

bool SameAffine(const Affine& a, const Affine& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

// The texts are compared apart: a kept command holds none.
bool SameKey(const LabelKey& a, const LabelKey& b) {
    return a.size == b.size && a.bold == b.bold && a.box == b.box && a.wrap == b.wrap &&
           a.spacing == b.spacing && a.h == b.h && a.v == b.v;
}

// The order of arguments matters: b is the kept command, whose own sprite and text are empty, so
// its strings come in separately.
bool SamePicture(const DrawCmd& a, const DrawCmd& b, const std::string& sprite, const std::string& text) {
    return a.kind == b.kind && a.axisAligned == b.axisAligned && a.unscaled == b.unscaled &&
           a.unbounded == b.unbounded && SameAffine(a.xf, b.xf) && a.rect.center == b.rect.center &&
           a.rect.size == b.rect.size && a.color == b.color && a.sprite == sprite && a.fill == b.fill &&
           a.radius == b.radius && a.key.text == text && SameKey(a.key, b.key);
}

}  // namespace

bool DrawListMemo::Same(const DrawList& list) const {
    // The flag tells a remembered empty list, which matches another empty one, from nothing
    // remembered.
    if (!valid_ || list.cmds.size() != kept_.size()) return false;
    for (size_t i = 0; i < kept_.size(); ++i)
        if (!SamePicture(list.cmds[i], kept_[i].cmd, kept_[i].sprite, kept_[i].text)) return false;
    return true;
}

void DrawListMemo::Remember(const DrawList& list) {
    kept_.resize(list.cmds.size());
    for (size_t i = 0; i < kept_.size(); ++i) {
        Kept& k = kept_[i];
        const DrawCmd& c = list.cmds[i];
        k.sprite.assign(c.sprite);
        k.text.assign(c.key.text);
        k.cmd = c;
        // The views would dangle once the list's storage is reused, so they are emptied.
        k.cmd.sprite = {};
        k.cmd.key.text = {};
        k.cmd.label = nullptr;
    }
    valid_ = true;
}

void DrawListMemo::Forget() {
    valid_ = false;
    kept_.clear();
}

}  // namespace vl
