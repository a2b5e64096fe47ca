#include "platform/web/browser_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/event_system.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/text.h"
#include "platform/web/canvas_bridge.h"

namespace vl::web {

namespace {

BrowserLoop* g_loop = nullptr;
constexpr double kNominalStep = 1.0 / 60;
// While asleep the loop still looks this often for work that came from
// outside a frame (reports of the ad network queued for the main thread).
constexpr int kAsleepCheckMs = 100;

void RunFrame() {
    if (g_loop) g_loop->Frame();
}

void CheckWhileAsleep(void*) {
    if (g_loop) g_loop->CheckAsleep();
}

}  // namespace

BrowserLoop::BrowserLoop(Engine& engine) : engine_(engine), renderer_(std::make_unique<WebRenderer>()) {
    engine_.SetRenderer(renderer_.get());
}

BrowserLoop::~BrowserLoop() {
    if (g_loop == this) {
        emscripten_cancel_main_loop();
        g_loop = nullptr;
    }
    if (engine_.root()) engine_.SetRenderer(nullptr);
}

BrowserLoop* BrowserLoop::Current() {
    return g_loop;
}

void BrowserLoop::Start() {
    if (started_) return;
    started_ = true;
    g_loop = this;
    vl_page_install();
    // A finger: taps wait for the screen to settle, on the page's clock,
    // which runs on while the loop sleeps.
    engine_.events().EnableSettling([] { return emscripten_get_now() / 1000.0; });
    last_ = emscripten_get_now();
    // 0 fps: paced by requestAnimationFrame; no simulated infinite loop, so
    // Start returns and the caller's objects stay alive.
    emscripten_set_main_loop(RunFrame, 0, 0);
}

void BrowserLoop::Frame() {
    if (failed_ || hidden_) return;
    const double now = emscripten_get_now();
    if (engine_.Idle() && !dirty_) {
        sleeping_ = true;
        fresh_ = true;
        emscripten_pause_main_loop();
        if (!checkPending_) {
            checkPending_ = true;
            emscripten_async_call(CheckWhileAsleep, nullptr, kAsleepCheckMs);
        }
        return;
    }
    double dt = (now - last_) / 1000.0;
    if (fresh_) dt = kNominalStep;
    fresh_ = false;
    last_ = now;
    dirty_ = false;
    try {
        engine_.Step(static_cast<float>(std::clamp(dt, 0.0, 0.1)));  // draws through the renderer
    } catch (const std::exception& e) {
        failed_ = true;
        Log::Error(std::string("stopped: ") + e.what());
        vl_page_fatal(e.what());
        emscripten_cancel_main_loop();
        return;
    }
    if (++frames_ == 1) vl_page_first_frame();
}

void BrowserLoop::CheckAsleep() {
    checkPending_ = false;
    if (!sleeping_ || hidden_ || failed_) return;
    if (!engine_.Idle()) {
        Wake();
        return;
    }
    checkPending_ = true;
    emscripten_async_call(CheckWhileAsleep, nullptr, kAsleepCheckMs);
}

void BrowserLoop::Wake() {
    dirty_ = true;
    if (!sleeping_ || hidden_ || failed_) return;
    sleeping_ = false;
    last_ = emscripten_get_now();
    emscripten_resume_main_loop();
}

void BrowserLoop::Pointer(InputEvent::Kind kind, Vec2 px, double seconds) {
    InputEvent e;
    e.kind = kind;
    e.time = seconds;
    e.pos = renderer_->viewport().ToCanvas(px);
    engine_.PushInput(e);
    Wake();
}

void BrowserLoop::Wheel(float bufferPixels, Vec2 px) {
    if (bufferPixels == 0) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.pos = renderer_->viewport().ToCanvas(px);
    // Rolling towards the player (positive deltaY) shows rows further down.
    e.wheel = bufferPixels / renderer_->viewport().scale();
    engine_.PushInput(e);
    Wake();
}

void BrowserLoop::SetVisible(bool visible) {
    if (visible == !hidden_) return;
    hidden_ = !visible;
    // The game saves when it is paused; the page then copies the save folder
    // out while the tab may still be killed at any moment.
    engine_.SendApplicationPause(hidden_);
    vl_page_flush_saves();
    if (hidden_) {
        if (!sleeping_) emscripten_pause_main_loop();
        sleeping_ = true;
        fresh_ = true;
        return;
    }
    Wake();
}

bool BrowserLoop::TapReady(const std::string& path) const {
    Node* n = engine_.root()->Find(path);
    if (!n || !n->activeInHierarchy()) return false;
    const Vec2 at = n->WorldRect().center;
    EventSystem& events = engine_.events();
    Node* target = events.TargetAt(at);
    for (Node* t = target; t; t = t->parent())
        if (t == n) return events.Settled(target, at);
    return false;  // something else takes the tap there
}

std::string BrowserLoop::NodeText(const std::string& path) const {
    const Node* n = engine_.root()->Find(path);
    if (!n || !n->activeInHierarchy()) return {};
    const Text* t = n->GetComponentInChildren<Text>();
    return t ? t->text() : std::string();
}

std::string BrowserLoop::NodeRect(const std::string& path) const {
    const Node* n = engine_.root()->Find(path);
    if (!n || !n->activeInHierarchy()) return {};
    const Rect r = renderer_->viewport().ToPixelRect(n->WorldRect());
    char buf[128];
    // Pixel rectangles run y down: the top-left corner is the centre less half the size.
    std::snprintf(buf, sizeof buf, "%.2f,%.2f,%.2f,%.2f", static_cast<double>(r.center.x - r.size.x / 2),
                  static_cast<double>(r.center.y - r.size.y / 2), static_cast<double>(r.size.x),
                  static_cast<double>(r.size.y));
    return buf;
}

}  // namespace vl::web

// What the page calls. Positions are drawing-buffer pixels.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vl_web_pointer(int kind, float x, float y, double ms) {
    using K = vl::InputEvent::Kind;
    if (auto* loop = vl::web::BrowserLoop::Current())
        loop->Pointer(kind == 0 ? K::Down : kind == 1 ? K::Move : K::Up, {x, y}, ms / 1000.0);
}

EMSCRIPTEN_KEEPALIVE void vl_web_wheel(float dy, float x, float y) {
    if (auto* loop = vl::web::BrowserLoop::Current()) loop->Wheel(dy, {x, y});
}

EMSCRIPTEN_KEEPALIVE void vl_web_visibility(int visible) {
    if (auto* loop = vl::web::BrowserLoop::Current()) loop->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE void vl_web_invalidate() {
    if (auto* loop = vl::web::BrowserLoop::Current()) loop->Wake();
}

EMSCRIPTEN_KEEPALIVE const char* vl_web_node_rect(const char* path) {
    static std::string out;
    auto* loop = vl::web::BrowserLoop::Current();
    out = loop && path ? loop->NodeRect(path) : std::string();
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vl_web_node_text(const char* path) {
    static std::string out;
    auto* loop = vl::web::BrowserLoop::Current();
    out = loop && path ? loop->NodeText(path) : std::string();
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE int vl_web_tap_ready(const char* path) {
    auto* loop = vl::web::BrowserLoop::Current();
    return loop && path && loop->TapReady(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vl_web_frames() {
    auto* loop = vl::web::BrowserLoop::Current();
    return loop ? static_cast<int>(loop->framesDrawn()) : 0;
}

EMSCRIPTEN_KEEPALIVE int vl_web_sleeping() {
    auto* loop = vl::web::BrowserLoop::Current();
    return loop && loop->sleeping() ? 1 : 0;
}
}
