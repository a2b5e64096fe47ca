#pragma once
// The game's loop in a browser tab: frames on requestAnimationFrame through
// emscripten's main loop, the page's pointer events as the engine's input,
// the tab's visibility as pause and resume.
//
// Nothing is drawn while nothing moves: when the engine is idle the main loop
// is paused outright (no frame callbacks at all) until input, a resize, a
// decoded sprite or the tab coming back asks for a frame; a cheap check a
// few times a second catches work queued from elsewhere (the ad network's
// reports). Time spent asleep or hidden is nobody's game time.
//
// The page talks to the loop through the vl_web_* functions below, exported
// to JavaScript; the test page also asks it where a node is drawn.

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/web/web_renderer.h"

namespace vl::web {

class BrowserLoop {
public:
    explicit BrowserLoop(Engine& engine);
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    // The loop being run, for the exported functions (null before Start).
    static BrowserLoop* Current();

    // Installs the page's listeners and starts the frames. Returns at once.
    void Start();

    // One requestAnimationFrame turn.
    void Frame();
    // Asks for a frame (input, a resize, a decoded sprite).
    void Wake();
    // While asleep: wakes when work was queued from outside a frame, else
    // looks again a little later.
    void CheckAsleep();
    // `seconds`: when it happened, on the page's clock (the event's timeStamp).
    void Pointer(InputEvent::Kind kind, Vec2 bufferPixel, double seconds);
    void Wheel(float bufferPixels, Vec2 bufferPixel);
    void SetVisible(bool visible);

    // The node at `path` (from the scene root) as "x,y,w,h" in buffer pixels,
    // or "" when it is missing or not active in the hierarchy.
    std::string NodeRect(const std::string& path) const;

    // Whether a finger's tap on the centre of that node would act on it now:
    // it is on screen, nothing covers it, and it has settled.
    bool TapReady(const std::string& path) const;

    // The text of the label on that node or the first active one below it.
    std::string NodeText(const std::string& path) const;

    long framesDrawn() const { return frames_; }
    bool sleeping() const { return sleeping_; }
    WebRenderer& renderer() { return *renderer_; }

private:
    Engine& engine_;
    std::unique_ptr<WebRenderer> renderer_;
    bool started_ = false;
    bool sleeping_ = false;  // main loop paused because nothing moves
    bool hidden_ = false;
    bool dirty_ = true;
    bool fresh_ = true;  // the next frame follows a sleep: one nominal step
    bool failed_ = false;
    bool checkPending_ = false;  // one asleep check on its way at most
    double last_ = 0;
    long frames_ = 0;
};

}  // namespace vl::web
