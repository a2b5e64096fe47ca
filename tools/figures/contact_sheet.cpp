/*
 * Lays labelled pictures out in a grid and writes the grid as one PNG. Add only stores the surface
 * pointer with a label and a cell, so a picture must stay alive until Write has measured and drawn
 * it. NewRow and Add share the row and column counters: a full row wraps by itself, and a break on
 * an empty row does nothing.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace figures {

void ContactSheet::NewRow() {
    if (col_ > 0) {
        ++row_;
        col_ = 0;
    }
}

void ContactSheet::Add(cairo_surface_t* picture, std::string label) {
    if (col_ == columns_) NewRow();
    entries_.push_back({picture, std::move(label), row_, col_++});
}

bool ContactSheet::Write(const std::string& path) const {
    const int pad = 10, labelH = 30, cw = cell_ + pad, ch = cell_ + labelH + pad;
    int rows = 0;
    for (const Entry& e : entries_) rows = std::max(rows, e.row + 1);
    const int w = columns_ * cw + pad, h = rows * ch + pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0x12 / 255.0, 0x14 / 255.0, 0x1c / 255.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    for (const Entry& e : entries_) {
        const double x = pad + e.col * cw, y = pad + e.row * ch;
        const int pw = cairo_image_surface_get_width(e.picture), ph = cairo_image_surface_get_height(e.picture);
        // The longer side fills the cell and the other is centred: with a cell of 128, a 512 x 256
        // picture gets k = 0.25 and is drawn 128 x 64, 32 px down.
        const double k = static_cast<double>(cell_) / std::max(pw, ph);
        cairo_save(cr);
        cairo_translate(cr, x + (cell_ - pw * k) / 2, y + (cell_ - ph * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, e.picture, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_text_extents_t te;
        cairo_text_extents(cr, e.label.c_str(), &te);
        cairo_set_source_rgb(cr, 0.85, 0.82, 0.76);
        cairo_move_to(cr, x + (cell_ - te.x_advance) / 2, y + cell_ + 22);
        cairo_show_text(cr, e.label.c_str());
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace figures
