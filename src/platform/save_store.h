#pragma once
// The save-file store: whole text records (JSON) by string key, one file per
// key in the save folder.
//
// Files of a key: <key>.json is the record, <key>.json.bak the previous good
// record (the one it replaced), <key>.json.tmp a record being written (or,
// between writes, the backup before, to be written over by the next one).
// A write goes to the temporary file, is synced, and takes the record's name
// in one step (the two files swap names, and the replaced record swaps names
// with the backup; where names cannot be swapped, a second name of the record
// replaces the backup first and the new file is renamed over the record);
// the folder is synced after. A crash or power cut at any moment
// therefore leaves either the old record or the new one, never a broken or
// missing file, and the one before survives as the backup. A write is
// reported done only once the folder is synced too. Every call goes through
// FileOps, so that tests can fail any one of them or cut the power between
// two.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vl {

class SaveStore {
  public:
    explicit SaveStore(std::string folder);

    const std::string& folder() const { return folder_; }
    // <folder>/<key>.json
    std::string PathOf(std::string_view key) const;
    // <folder>/<key>.json.bak
    std::string BackupPathOf(std::string_view key) const;

    // Writes the record; false (and an error log line) when it could not be
    // written, in which case the previous record and its backup are untouched.
    // The record being replaced becomes the backup when it is valid JSON (a
    // damaged record never pushes out a good backup).
    bool Write(std::string_view key, std::string_view text);
    // Writes `record` as indented JSON text, the same way. The store made the
    // text, so it is whole: the next write, finding the file still holding
    // exactly it, keeps it as the backup without parsing it again. With
    // `unchanged` given, a file that already holds exactly this text is left
    // alone (no write, no change hook), *unchanged says so and true is returned.
    bool WriteRecord(std::string_view key, const nlohmann::ordered_json& record,
                     bool* unchanged = nullptr);
    // The same for a record its owner has already turned into that text
    // (record.dump(2) and a newline); the caller vouches that it is whole.
    bool WriteRecordText(std::string_view key, std::string_view text, bool* unchanged = nullptr);
    // The stored text, or nullopt when there is none or it cannot be read;
    // `error` (when given) is 0 when there is no file, else the errno of the
    // failing call (EISDIR when something other than a file is in its place).
    std::optional<std::string> Read(std::string_view key, int* error = nullptr) const;
    // The previous good record, the same way.
    std::optional<std::string> ReadBackup(std::string_view key, int* error = nullptr) const;
    bool Exists(std::string_view key) const;
    bool BackupExists(std::string_view key) const;
    // Moves the record's file aside as <key>.json.broken-<timestamp> and returns
    // that path (empty when nothing was moved).
    std::string MoveAside(std::string_view key);
    // The same for the backup: <key>.json.bak.broken-<timestamp>.
    std::string MoveBackupAside(std::string_view key);
    // Copies a file of the folder to <path>.<tag>-<timestamp> and returns that
    // path (empty when it could not be copied).
    std::string CopyAside(const std::string& path, std::string_view tag);

    // Runs after every record written and every record moved aside: where the
    // folder is only a copy in memory (the browser), the copy is sent on to
    // lasting storage then.
    void SetOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

    // The store the game uses; set up by the app before anything loads.
    static SaveStore& Current();
    static void SetCurrent(SaveStore* store);

    // --save-dir, else $VORLUNE_SAVE_DIR, else $XDG_DATA_HOME/vorlune, else
    // ~/.local/share/vorlune.
    static std::string DefaultFolder(const std::string& fromFlag);

  private:
    bool WriteText(std::string_view key, std::string_view text, bool whole, bool* unchanged);
    bool Replace(const std::string& path, const std::string& tmp, const std::string& bak,
                 const std::optional<std::string>& current, bool currentWhole, bool currentLinked);
    bool KeepBackup(const std::string& path, const std::string& bak, const std::string& current,
                    bool currentWhole);
    std::string MoveFileAside(const std::string& path);
    std::string FreeName(const std::string& path, std::string_view tag) const;

    void Changed() const {
        if (onChange_) onChange_();
    }

    std::string folder_;
    std::function<void()> onChange_;
    // By key: the text this store last wrote from a JSON value, while it is
    // the record in place as far as this store knows.
    std::map<std::string, std::string, std::less<>> made_;
};

}  // namespace vl
