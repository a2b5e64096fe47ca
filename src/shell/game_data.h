#pragma once
// Base of the persistent records (SaveData derives from GameData<SaveData>).
//
// The record lives in memory as one lazily created instance, Ins(); Load()
// fills it from the save-file store and Save() writes it back whole, as JSON,
// under the key SAVE_LBL().
//
// T provides:
//   nlohmann::ordered_json ToJson() const;
//   std::string ToText() const;  (exactly ToJson().dump(2) and a newline)
//   static T FromJson(const nlohmann::json&, std::vector<std::string>& fixes);
//       throws when the text is no record at all; a field that does not
//       fit is repaired alone and named in `fixes`
//   void CopyFieldObjToObj(const T& from, T& to);  (free function)
//
// Loading never fails outward. It takes the first of these that can be read:
//   1. the stored record;
//   2. the backup beside it (the record of the save before), which is then
//      written back as the record at once;
//   3. the defaults, written at once (SaveData may write them a moment later).
// A file that exists but cannot be read is moved aside first (it may hold
// progress worth rescuing by hand) and one error line says where it went;
// one line says which record was used whenever it was not the first.
// A file that is there but cannot be read for a reason that may pass (an
// I/O error, no memory, no permission) is tried again, then left where it
// is: the game goes on from the backup or the defaults in memory and writes
// nothing over it until the next start.
// A record whose fields needed repair is used repaired: a copy of the file
// as it was is kept beside it, one error line names the fields, and the
// repaired record is written back with its own date.
// Only a write that reached the disk logs "存档！！"; a failed one has already
// logged its error, leaves the last good record alone, and the game goes on
// from what it holds in memory.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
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
        holdSaves_ = false;
        heldSaid_ = false;

        Got cur = Take(store, key, false);
        if (cur.rec) {
            CopyFieldObjToObj(*cur.rec, self);
            if (!cur.fixes.empty()) Repaired(store, store.PathOf(key), cur.fixes);
            return;
        }
        Got bak = Take(store, key, true);
        if (cur.passing || bak.passing) {
            // A file that is there but cannot be read just now (out of
            // memory, an I/O error, no permission) is no proof of damage:
            // nothing is moved, and nothing is written over it this session.
            holdSaves_ = true;
            const bool fromBak = bak.rec.has_value();
            CopyFieldObjToObj(fromBak ? *bak.rec : T{}, self);
            const std::string which =
                cur.passing ? "the stored record " + store.PathOf(key) + " (" + cur.problem + ")"
                            : "the backup " + store.BackupPathOf(key) + " (" + bak.problem + ")";
            vl::Log::Error("save: " + which + " cannot be read now; it stays as it is, the game " +
                           (fromBak ? "goes on from the backup" : "starts from the defaults") +
                           " and saves nothing until the next start");
            return;
        }
        const std::string next = bak.rec ? "loading the backup " + store.BackupPathOf(key)
                                 : !bak.problem.empty() ? std::string("trying the backup")
                                                        : std::string("starting from the defaults");
        if (!cur.problem.empty()) {
            std::string aside = store.MoveAside(key);
            vl::Log::Error("save: the stored record " + store.PathOf(key) + " cannot be read (" +
                           cur.problem + "); " +
                           (aside.empty() ? std::string("it could not be moved aside")
                                          : "kept it as " + aside) +
                           "; " + next);
        } else if (bak.rec) {
            vl::Log::Error("save: the stored record " + store.PathOf(key) + " is missing; " + next);
        }
        if (!bak.problem.empty()) {
            std::string aside = store.MoveBackupAside(key);
            vl::Log::Error("save: the backup " + store.BackupPathOf(key) + " cannot be read (" +
                           bak.problem + "); " +
                           (aside.empty() ? std::string("it could not be moved aside")
                                          : "kept it as " + aside) +
                           "; starting from the defaults");
        }

        if (bak.rec) {
            CopyFieldObjToObj(*bak.rec, self);
            if (!bak.fixes.empty()) {
                Repaired(store, store.BackupPathOf(key), bak.fixes);
                return;
            }
            // Written back as it was: the record's own Save() would stamp
            // today's date, and the backup's date is what the daily counters
            // compare with.
            GameData<T>::Save();
            return;
        }
        if (cur.problem.empty() && bak.problem.empty())
            vl::Log::Info("save: no stored record, writing the defaults");
        CopyFieldObjToObj(T{}, self);
        SaveDefaults();
    }

    virtual void Save() { Store(false); }

    // True when Load met a file it could not read just now and saving is off.
    bool savesHeld() const { return holdSaves_; }

  protected:
    // Load found no record and took the defaults: they are written at once
    // unless the record says otherwise.
    virtual void SaveDefaults() { Save(); }

    GameData() = default;
    GameData(const GameData&) = default;
    GameData& operator=(const GameData&) = default;

    // Writes the record; with `unlessStored`, not when the file holds exactly
    // this record already (a burst whose changes came to nothing).
    void Store(bool unlessStored) {
        const T& self = static_cast<const T&>(*this);
        if (holdSaves_) {
            if (!heldSaid_)
                vl::Log::Error("save: not saved: the stored record could not be read at start "
                               "and is kept as it was");
            heldSaid_ = true;
            return;
        }
        bool unchanged = false;
        if (vl::SaveStore::Current().WriteRecordText(SAVE_LBL(), self.ToText(),
                                                     unlessStored ? &unchanged : nullptr) &&
            !unchanged)
            vl::Log::Info("存档！！");
    }

    inline static std::unique_ptr<T> _ins;
    bool holdSaves_ = false;
    bool heldSaid_ = false;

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

    // A record is three levels deep; one nested far deeper is no record,
    // and parsing it whole would cost many times its size in memory.
    static constexpr int kMaxDepth = 16;

    static nlohmann::json ParseRecord(const std::string& text) {
        return nlohmann::json::parse(
            text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (depth > kMaxDepth)
                    throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) +
                                             " levels");
                return true;
            });
    }

    static std::string HexExcerpt(const std::string& text) {
        static const char* digits = "0123456789abcdef";
        std::string out;
        const size_t n = std::min<size_t>(text.size(), 16);
        for (size_t i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (i) out += ' ';
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        if (n < text.size()) out += " ...";
        return text.empty() ? std::string("(empty)") : out;
    }

    struct Got {
        std::optional<T> rec;
        std::string problem;   // why a file that is there gave no record
        bool passing = false;  // ...and the reason may pass (not the content's fault)
        std::vector<std::string> fixes;
    };

    // The record or the backup. A read that fails for a reason that may pass
    // is tried again a few times before it is given up for this start.
    static Got Take(vl::SaveStore& store, const std::string& key, bool backup) {
        Got g;
        int err = 0;
        std::optional<std::string> text;
        for (int tries = 0; tries < 3; ++tries) {
            text = backup ? store.ReadBackup(key, &err) : store.Read(key, &err);
            if (text || err == 0 || err == EISDIR) break;
        }
        if (!text) {
            if (err == EISDIR) g.problem = "it is not a file";
            else if (err != 0) {
                g.problem = std::strerror(err);
                g.passing = true;
            }
            return g;
        }
        try {
            g.rec = T::FromJson(ParseRecord(*text), g.fixes);
        } catch (const std::bad_alloc&) {
            g.problem = "out of memory";
            g.passing = true;
        } catch (const nlohmann::json::parse_error& e) {
            // The parser's message quotes the bytes it stopped at; a short
            // hex excerpt of the file says more and puts nothing raw in the log.
            g.problem = "not JSON (at byte " + std::to_string(e.byte) + "); the file begins " +
                        HexExcerpt(*text);
        } catch (const std::exception& e) {
            g.problem = e.what();
        }
        return g;
    }
};
