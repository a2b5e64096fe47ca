// vorlune in a browser tab: the same session as the desktop app, with the
// save folder kept in localStorage (restored to /save before main runs), the
// resources packed with the page (/res), the canvas loop and Web Audio.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <string>

#include "app_session.h"
#include "command_line.h"
#include "platform/log.h"
#include "platform/vibration.h"
#include "platform/web/audio_bridge.h"
#include "platform/web/browser_loop.h"
#include "platform/web/canvas_bridge.h"
#include "platform/web/web_audio.h"
#include "shell/save_data.h"

namespace {

// Before the session: the scene registers its sounds while it is built.
vl::web::WebAudio g_audio;
std::unique_ptr<AppSession> g_session;
int g_saves = 0;  // records written or moved aside, for the tests
std::unique_ptr<vl::web::BrowserLoop> g_loop;

}  // namespace

int main() {
    Options options;
    options.argv0 = "vorlune";
    options.saveDir = "/save";
    options.resRoot = "/res";
    // Phones whose browser can buzz get the 振动 switch.
    if (vl_page_can_vibrate()) vl::Vibration::SetDevice([](int ms) { vl_page_vibrate(ms); });
    // A first visit's record goes to localStorage once the start screen is
    // up, not before its first frame.
    SaveData::WriteDefaultsSoon(true);
    try {
        g_session = std::make_unique<AppSession>(options, &g_audio);
    } catch (const std::exception& e) {
        vl::Log::Error(std::string("cannot start: ") + e.what());
        vl_page_fatal(e.what());
        return 1;
    }
    // Every save from now on goes on to localStorage; so do the ones the game
    // made while it started (the defaults of a first visit).
    g_session->store().SetOnChange([] {
        ++g_saves;
        vl_page_flush_saves();
    });
    vl_page_flush_saves();

    g_loop = std::make_unique<vl::web::BrowserLoop>(g_session->engine());
    g_loop->Start();
    vl_page_ready();
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int vl_web_saves() {
    return g_saves;
}
