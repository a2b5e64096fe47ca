#pragma once
// Shared set-up of the configuration and start-up tests: a temporary folder
// for a copy of a table set (to break one table in it) and for the save store,
// fresh singletons, and the log kept off the terminal.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "config/cfg_mgr.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "shell/save_data.h"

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

// Fresh save record and configuration manager, the save store in a temp
// folder, the log quiet and empty; everything restored afterwards.
class CfgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vl::Log::SetEcho(false);
        vl::Log::Clear();
        store_ = std::make_unique<vl::SaveStore>((saveDir_.path() / "save").string());
        vl::SaveStore::SetCurrent(store_.get());
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::Resources::SetRoot(FixtureRes());
    }
    void TearDown() override {
        SaveData::SetClock(nullptr);
        SaveData::Dispose();
        CfgMgr::Dispose();
        vl::SaveStore::SetCurrent(nullptr);
        vl::Resources::SetRoot(VORLUNE_SOURCE_RES_DIR);
        vl::Log::SetEcho(true);
    }
    vl::SaveStore& store() { return *store_; }

    TempDir saveDir_;
    std::unique_ptr<vl::SaveStore> store_;
};

}  // namespace cfgtest
