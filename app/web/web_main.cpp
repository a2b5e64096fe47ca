// vorlune in a browser tab: the same session as the desktop app, with the
// save folder in IndexedDB (mounted at /save before main runs), the
// resources packed with the page (/res), and the canvas loop.
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app_session.h"
#include "command_line.h"
#include "platform/log.h"
#include "platform/web/browser_loop.h"
#include "platform/web/canvas_bridge.h"

namespace {

// The log in the save folder is kept in IndexedDB too; it starts over when
// it has grown past this.
constexpr std::uintmax_t kMaxLogBytes = 256 * 1024;

std::unique_ptr<AppSession> g_session;
std::unique_ptr<vl::web::BrowserLoop> g_loop;

void TrimLog(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxLogBytes && !ec) std::filesystem::remove(path, ec);
}

}  // namespace

int main() {
    Options options;
    options.argv0 = "vorlune";
    options.saveDir = "/save";
    options.resRoot = "/res";
    TrimLog(options.saveDir + "/vorlune.log");
    try {
        g_session = std::make_unique<AppSession>(options);
    } catch (const std::exception& e) {
        vl::Log::Error(std::string("cannot start: ") + e.what());
        vl_page_fatal(e.what());
        return 1;
    }
    // Every save from now on goes on to IndexedDB; so do the ones the game
    // made while it started (the defaults of a first visit).
    g_session->store().SetOnChange([] { vl_page_flush_saves(); });
    vl_page_flush_saves();

    g_loop = std::make_unique<vl::web::BrowserLoop>(g_session->engine());
    g_loop->Start();
    vl_page_ready();
    return 0;
}
