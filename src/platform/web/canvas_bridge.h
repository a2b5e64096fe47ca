#pragma once
// The page's side of the browser backend, written in JavaScript
// (canvas_bridge.js, linked as a library): drawing on the 2D canvas, label
// bitmaps on offscreen canvases, measuring text, sprites decoded by the
// browser, the page's events and the save folder's copy in localStorage.
//
// Colours are 0..1. Drawing calls take the current transform, set with
// vl_canvas_transform, in which a node's own rectangle has its origin at its
// centre with y down; clip rectangles are in buffer pixels.

inline constexpr int kLabelGlyphFloats = 9;

extern "C" {

// The drawing buffer's size in pixels.
void vl_canvas_size(int* width, int* height);
// Starts a frame: black all over, then the canvas rectangle in the
// background colour; with `part`, only inside the rectangles given since the
// last frame by vl_canvas_dirty, and everything drawn in the frame is cut to
// them (the rest of the buffer keeps the last frame's pixels).
void vl_canvas_dirty(float x, float y, float w, float h);
void vl_canvas_begin(float x, float y, float w, float h, float r, float g, float b, int part);
// Ends the frame begun last.
void vl_canvas_end();
void vl_canvas_transform(float a, float b, float c, float d, float e, float f);
// From here on only this rectangle shows (on = 1), or everything (on = 0).
void vl_canvas_clip(float x, float y, float w, float h, int on);
void vl_canvas_fill_rect(float x, float y, float w, float h, float r, float g, float b, float a);
void vl_canvas_fill_round_rect(float x, float y, float w, float h, float radius, float r, float g, float b, float a);
// Draws the left `fill` part of the picture (WebP) at `path` (read from the file system)
// over the rectangle, tinted by the colour. `pw` x `ph` is the rectangle's
// size in buffer pixels and `axisAligned` whether it is turned, from which
// the bridge chooses the smoothing. 1: drawn; 0: still being decoded (the
// page asks for a frame when it is ready); -1: no such picture. A picture
// of a 2x set (.../NAME@2x/...) that is not in the file system is fetched from
// beside the page: 0 while it comes.
int vl_canvas_sprite(const char* path, float fill, float x, float y, float w, float h, float pw, float ph, int axisAligned,
                     float r, float g, float b, float a);

// A copy of the left `fill` part of a sprite drawn by vl_canvas_sprite,
// resampled once to exactly pw x ph pixels (mirrored as asked, tinted by the
// colour), to be copied pixel on pixel with vl_bitmap_draw. 0: its picture
// is not decoded yet; -1: not worth it (it lands at a whole number of pixels
// per pixel already, or there is no such picture).
int vl_sprite_bake(const char* path, float fill, int pw, int ph, int flipX, int flipY, float r, float g, float b);
// Goes up each time a picture comes in (decoded, or a 2x twin fetched).
int vl_sprite_epoch();

// Text measured with the page's font stack at `size` CSS pixels.
float vl_text_advance(int codepoint, int size, int bold);
void vl_text_extent(int size, int bold, float* ascent, float* descent);

// Label bitmaps: an offscreen canvas of w x h pixels, glyphs drawn into it
// once, then copied to the screen each frame. The glyphs come in one call,
// kLabelGlyphFloats numbers each: the pixel position of the baseline origin,
// the code point, the font size in pixels, bold (0 or 1) and the colour.
int vl_label_create(int w, int h);
void vl_label_glyphs(int id, const float* glyphs, int count);
// Copies a label bitmap or a sprite copy over the rectangle of the current
// transform, smoothed or (when it lands pixel on pixel) not.
void vl_bitmap_draw(int id, float x, float y, float w, float h, float alpha, int smooth);
void vl_bitmap_free(int id);

// Pointer, visibility and resize listeners; the page calls back through the
// vl_web_* functions exported by the browser loop.
void vl_page_install();
// The game is running.
void vl_page_ready();
// Its first frame is drawn: the splash goes away.
void vl_page_first_frame();
// The game stopped on an error: the page shows the message.
void vl_page_fatal(const char* message);
// Copies the save folder's records to localStorage, at once.
void vl_page_flush_saves();
}
