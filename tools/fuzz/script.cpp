// Test scripts. Every input is checked as a script; one that passes and
// waits for nothing (a fuzzed wait could ask for years of frames) is also run
// against a small scene with labels, a button and an inactive branch.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "platform/button.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/script_runner.h"
#include "platform/text.h"

namespace {

void Label(const char* name, vl::Node* parent, const char* text) {
    vl::Node* n = vl::Node::Create(name, parent);
    n->AddComponent<vl::Text>()->SetText(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static vl::Engine engine;
    std::ostringstream out, err;
    vl::ScriptRunner runner(engine, out, err);
    runner.SetScreenshotHook([](const std::string& file) {
        return file.empty() ? std::string("no file") : std::string();
    });
    const bool ok = runner.Check(text, "fuzz.txt");
    fuzz::Check(ok == runner.lastError().empty(), "Check and lastError disagree");
    if (!ok) {
        fuzz::Check(runner.lastError().rfind("fuzz.txt:", 0) == 0,
                    "a script error that does not name the script and the line");
        return 0;
    }
    if (text.find("wait") != std::string_view::npos) return 0;

    vl::Node* canvas = vl::Node::Create("Canvas", engine.root());
    canvas->SetSize({vl::Engine::kCanvasWidth, vl::Engine::kCanvasHeight});
    vl::Node* panel = vl::Node::Create("Panel", canvas);
    Label("Title", panel, "你好");
    Label("Body", panel, "第一行\n第二行");
    vl::Node* button = vl::Node::Create("Button", panel);
    button->SetSize({200, 80});
    button->AddComponent<vl::Button>();
    vl::Node* hidden = vl::Node::Create("Hidden", canvas);
    Label("Label", hidden, "看不见");
    hidden->SetActive(false);
    vl::ScriptRunner::Outcome o = runner.RunText(text, "fuzz.txt");
    fuzz::Check(o != vl::ScriptRunner::Outcome::BadScript, "a checked script found bad when run");
    vl::Node::Destroy(canvas);
    engine.Step(1.0f / 60);
    return 0;
}
