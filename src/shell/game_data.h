#pragma once
// Base of the persistent records (SaveData derives from GameData<SaveData>).
//
// The record lives in memory as one lazily created instance, Ins(); Load()
// fills it from the save-file store and Save() writes it back whole, as JSON,
// under the key SAVE_LBL().
//
// T provides:
//   nlohmann::ordered_json ToJson() const;
//   static T FromJson(const nlohmann::json&, std::vector<std::string>& fixes);
//       throws when the text is no record at all; a field that does not
//       fit is repaired alone and named in `fixes`
//   void CopyFieldObjToObj(const T& from, T& to);  (free function)
//
// Loading never fails outward. It takes the first of these that can be read:
//   1. the stored record;
//   2. the backup beside it (the record of the save before), which is then
//      written back as the record at once;
//   3. the defaults, written at once.
// A file that exists but cannot be read is moved aside first (it may hold
// progress worth rescuing by hand) and one error line says where it went;
// one line says which record was used whenever it was not the first.
// A record whose fields needed repair is used repaired: a copy of the file
// as it was is kept beside it, one error line names the fields, and the
// repaired record is written back with its own date.
// Only a write that reached the disk logs "存档！！"; a failed one has already
// logged its error, leaves the last good record alone, and the game goes on
// from what it holds in memory.

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/save_store.h"

template <class T>
class GameData {
  public:
    static T& Ins() {
        if (!_ins) _ins = std::make_unique<T>();
        return *_ins;
    }
    static void Dispose() { _ins.reset(); }

    static std::string SAVE_LBL() { return "save"; }

    virtual ~GameData() = default;

    virtual void Load() {
        vl::SaveStore& store = vl::SaveStore::Current();
        const std::string key = SAVE_LBL();
        T& self = static_cast<T&>(*this);

        std::string problem;
        std::vector<std::string> fixes;
        if (std::optional<T> rec = Parse(store.Read(key), store.Exists(key), problem, fixes)) {
            CopyFieldObjToObj(*rec, self);
            if (!fixes.empty()) Repaired(store, store.PathOf(key), fixes);
            return;
        }
        std::string bakProblem;
        std::optional<T> bak =
            Parse(store.ReadBackup(key), store.BackupExists(key), bakProblem, fixes);
        const std::string next = bak ? "loading the backup " + store.BackupPathOf(key)
                                 : !bakProblem.empty() ? std::string("trying the backup")
                                                       : std::string("starting from the defaults");
        if (!problem.empty()) {
            std::string aside = store.MoveAside(key);
            vl::Log::Error("save: the stored record " + store.PathOf(key) + " cannot be read (" +
                           problem + "); " +
                           (aside.empty() ? std::string("it could not be moved aside")
                                          : "kept it as " + aside) +
                           "; " + next);
        } else if (bak) {
            vl::Log::Error("save: the stored record " + store.PathOf(key) + " is missing; " + next);
        }
        if (!bakProblem.empty()) {
            std::string aside = store.MoveBackupAside(key);
            vl::Log::Error("save: the backup " + store.BackupPathOf(key) + " cannot be read (" +
                           bakProblem + "); " +
                           (aside.empty() ? std::string("it could not be moved aside")
                                          : "kept it as " + aside) +
                           "; starting from the defaults");
        }

        if (bak) {
            CopyFieldObjToObj(*bak, self);
            if (!fixes.empty()) {
                Repaired(store, store.BackupPathOf(key), fixes);
                return;
            }
            // Written back as it was: the record's own Save() would stamp
            // today's date, and the backup's date is what the daily counters
            // compare with.
            GameData<T>::Save();
            return;
        }
        if (problem.empty() && bakProblem.empty())
            vl::Log::Info("save: no stored record, writing the defaults");
        CopyFieldObjToObj(T{}, self);
        Save();
    }

    virtual void Save() {
        const T& self = static_cast<const T&>(*this);
        if (vl::SaveStore::Current().Write(SAVE_LBL(), self.ToJson().dump(2) + "\n"))
            vl::Log::Info("存档！！");
    }

  protected:
    GameData() = default;
    GameData(const GameData&) = default;
    GameData& operator=(const GameData&) = default;

    inline static std::unique_ptr<T> _ins;

  private:
    // The record loaded from `path` needed `fixes`: keep the file as it was,
    // say what changed, and store the repaired record with its own date.
    void Repaired(vl::SaveStore& store, const std::string& path,
                  const std::vector<std::string>& fixes) {
        std::string all;
        for (const std::string& f : fixes) all += (all.empty() ? "" : "; ") + f;
        const std::string copy = store.CopyAside(path, "repaired");
        vl::Log::Error("save: repaired " + path + " (" + all + "); " +
                       (copy.empty() ? std::string("no copy of it could be kept")
                                     : "the record as it was is kept as " + copy));
        GameData<T>::Save();
    }

    // The record in `text`, or nullopt; `problem` says why when the file
    // exists and still gives nothing.
    static std::optional<T> Parse(const std::optional<std::string>& text, bool exists,
                                  std::string& problem, std::vector<std::string>& fixes) {
        fixes.clear();
        if (!text) {
            if (exists) problem = "the file cannot be opened";
            return std::nullopt;
        }
        try {
            return T::FromJson(nlohmann::json::parse(*text), fixes);
        } catch (const std::exception& e) {
            problem = e.what();
            return std::nullopt;
        }
    }
};
