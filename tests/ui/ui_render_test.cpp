// What the player sees when a dialog opens over a screen: the dialog on top,
// the screen behind it dimmed by the mask.
#ifdef VORLUNE_HAVE_SDL

#include <filesystem>

#include "platform/component_registry.h"
#include "platform/sdl/offscreen_canvas.h"
#include "ui/dialog_panel.h"
#include "ui_fixture.h"

namespace {

struct PicPanel : vl::ComponentOf<PicPanel, BasePanel> {
    static constexpr const char* kPanelName = "PicPanel";
};
struct PicDlg : vl::ComponentOf<PicDlg, DialogPanel> {
    static constexpr const char* kPanelName = "PicDlg";
};

// Canvas point (origin at the centre, y up) to picture pixel.
vl::Color At(const vl::sdl::OffscreenCanvas& pic, float x, float y) {
    return pic.PixelAt(static_cast<int>(360 + x), static_cast<int>(640 - y));
}

}  // namespace

TEST_F(UiFixture, DialogAndItsMaskDrawOverThePanel) {
    vl::ComponentRegistry::Register<PicPanel>("PicPanel");
    vl::ComponentRegistry::Register<PicDlg>("PicDlg");
    vl::sdl::OffscreenCanvas pic;
    ASSERT_TRUE(pic.ok()) << pic.error();

    UIMgr::Ins().ShowPanel<PicPanel>();
    engine.Step(0.016f);
    pic.Render(*engine.root());
    vl::Color panel = At(pic, -300, -500);
    EXPECT_NEAR(panel.b, 0x1C / 255.0f, 0.01f);

    UIMgr::GU<PicDlg>()->PopUp(std::any{});
    engine.RunFor(0.5f);
    pic.Render(*engine.root());
    std::string out = (std::filesystem::temp_directory_path() / "vorlune-dialog-over-panel.png").string();
    pic.SavePng(out, nullptr);

    // Inside the dialog: its own colour, undimmed.
    vl::Color dlg = At(pic, -200, -100);
    EXPECT_NEAR(dlg.r, 0x2A / 255.0f, 0.01f) << out;
    EXPECT_NEAR(dlg.b, 0x42 / 255.0f, 0.01f) << out;
    // Outside it: the panel, dimmed by the mask.
    vl::Color dimmed = At(pic, -300, -500);
    EXPECT_LT(dimmed.b, panel.b * 0.6f) << out;
    EXPECT_GT(dimmed.b, 0.0f) << out;

    // Closed again: the panel as it was.
    UIMgr::GU<PicDlg>()->CloseView();
    engine.RunFor(0.3f);
    pic.Render(*engine.root());
    EXPECT_NEAR(At(pic, -300, -500).b, panel.b, 0.01f);
}

#endif
