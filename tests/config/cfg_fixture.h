#pragma once
// Shared set-up of the configuration and start-up tests: a temporary folder
// for a copy of a table set (to break one table in it) and for the save store,
// fresh singletons, and the log kept off the terminal.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "config/cfg_mgr.h"
#include "game/outside_links.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "shell/save_data.h"
#include "ui/game_links.h"

namespace cfgtest {

namespace fs = std::filesystem;

inline std::string FixtureRes() {
    return std::string(VORLUNE_TEST_DATA_DIR) + "/cfg";
}
inline std::string ShippedRes() {
    return VORLUNE_SOURCE_RES_DIR;
}

// A fresh folder under the system temp dir, removed with the object.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "vorlune-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    fs::path path_;
};

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A copy of a resource root whose tables can be edited.
class TableCopy {
  public:
    explicit TableCopy(const std::string& from) {
        fs::copy(fs::path(from) / "Qorin" / "JsonCfg", tables(), fs::copy_options::recursive);
    }
    std::string root() const { return dir_.str(); }
    fs::path tables() const {
        fs::path t = dir_.path() / "Qorin" / "JsonCfg";
        fs::create_directories(t);
        return t;
    }
    fs::path file(const std::string& table) const { return tables() / (table + ".json"); }
    nlohmann::json Load(const std::string& table) const {
        return nlohmann::json::parse(ReadFile(file(table)));
    }
    void Store(const std::string& table, const nlohmann::json& j) const {
        WriteFile(file(table), j.dump(1));
    }
    void Edit(const std::string& table, const std::function<void(nlohmann::json&)>& fn) const {
        nlohmann::json j = Load(table);
        fn(j);
        Store(table, j);
    }

  private:
    TempDir dir_;
};

// Fresh save record and configuration manager, wired as a game is (through
// GameLinks): the save store in a temp folder, the fixture tables, a
// calendar the test may set, the log quiet and empty; all of it goes with
// the test.
class CfgTest : public ::testing::Test {
  protected:
    // What this test runs with; a fixture reading other tables changes it.
    virtual GameLinks Links() {
        GameLinks links;
        links.store = store_.get();
        links.resourceRoot = FixtureRes();
        links.clock = [this] { return now_ ? *now_ : std::time(nullptr); };
        links.logEcho = false;
        return links;
    }
    void SetUp() override {
        vl::Log::Clear();
        store_ = std::make_unique<vl::SaveStore>((saveDir_.path() / "save").string());
        outside_.emplace(Links());
        SaveData::Dispose();
        CfgMgr::Dispose();
    }
    void TearDown() override {
        SaveData::Dispose();
        CfgMgr::Dispose();
        outside_.reset();
    }
    vl::SaveStore& store() { return *store_; }
    // The calendar's answer from now on (the system clock until then).
    void SetNow(std::time_t t) { now_ = t; }
    // Noon, local time, of the given date: the clock the record stamps with.
    void SetDay(int y, int m, int d) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        SetNow(std::mktime(&tm));
    }
    // Runs with changed links from now on (another store, a broken copy of
    // the tables).
    void Rewire(const std::function<void(GameLinks&)>& change) {
        GameLinks links = Links();
        change(links);
        outside_.reset();
        outside_.emplace(links);
    }
    void UseResources(const std::string& root) {
        Rewire([&](GameLinks& links) { links.resourceRoot = root; });
    }

    TempDir saveDir_;
    std::unique_ptr<vl::SaveStore> store_;

  private:
    std::optional<std::time_t> now_;
    std::optional<OutsideLinks> outside_;
};

}  // namespace cfgtest
