#include "game/game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/config_error.h"
#include "game/game_scene.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "shell/save_data.h"
#include "support/temp_dir.h"
#include "ui/ui_mgr.h"

namespace {

GameLinks QuietLinks(vl::SaveStore& store, const std::string& res = VORLUNE_SOURCE_RES_DIR) {
    GameLinks links = GameScene::StandardLinks();
    links.store = &store;
    links.resourceRoot = res;
    links.logEcho = false;
    return links;
}

}  // namespace

// A game is a value: what one game did and was wired with is gone with it,
// so the next one starts from its own store and its own links, with nothing
// reset in between.
TEST(Game, TheNextGameStartsFromItsOwnStoreAndLinks) {
    TempDir a, b;
    vl::SaveStore storeA{a / "save"}, storeB{b / "save"};
    int opened = 0;
    {
        GameLinks links = QuietLinks(storeA);
        links.openRun = [&] { ++opened; };
        Game game(std::move(links));
        game.engine().Step(1.0f / 60);
        EXPECT_EQ(UIMgr::Ins().engine(), &game.engine());
        ASSERT_NE(game.engine().root()->Find("Canvas/UINormal/StartPanel"), nullptr);
        SaveData::Ins().diamond = 777;
        SaveData::Ins().Save();
        UIMgr::Ins().links().openRun();
    }
    EXPECT_EQ(opened, 1);
    int openedSecond = 0;
    {
        GameLinks links = QuietLinks(storeB);
        links.openRun = [&] { ++openedSecond; };
        Game game(std::move(links));
        game.engine().Step(1.0f / 60);
        EXPECT_NE(SaveData::Ins().diamond, 777) << "the first game's record stays in its own store";
        EXPECT_EQ(UIMgr::Ins().engine(), &game.engine());
        UIMgr::Ins().links().openRun();
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedSecond, 1);
    EXPECT_EQ(UIMgr::Ins().engine(), nullptr);
    EXPECT_FALSE(UIMgr::Ins().links().openRun);
    UIMgr::Dispose();
}

// A table the game cannot run with stops the construction, and the game is
// taken down as if it had gone out of scope: the next one boots as usual.
TEST(Game, ABrokenTableStopsTheBootAndLeavesNothingBehind) {
    TempDir save, res;
    std::filesystem::copy(VORLUNE_SOURCE_RES_DIR, res.path(), std::filesystem::copy_options::recursive);
    std::ofstream(res / "Qorin/JsonCfg/Monster.json") << "[";
    vl::SaveStore store{save / "save"};
    const std::string rootBefore = vl::Resources::Root();
    EXPECT_THROW(Game(QuietLinks(store, res.path())), ConfigError);
    EXPECT_EQ(vl::Resources::Root(), rootBefore);
    EXPECT_EQ(UIMgr::Ins().engine(), nullptr);
    UIMgr::Dispose();

    Game game(QuietLinks(store));
    game.engine().Step(1.0f / 60);
    EXPECT_NE(game.engine().root()->Find("Canvas/UINormal/StartPanel"), nullptr);
}
