#pragma once
// Base of the persistent records (SaveData derives from GameData<SaveData>).
//
// The record lives in memory as one lazily created instance, Ins(); Load()
// fills it from the save-file store and Save() writes it back whole, as JSON,
// under the key SAVE_LBL().
//
// T provides:
//   nlohmann::ordered_json ToJson() const;
//   static T FromJson(const nlohmann::json&);   throws on any mismatch
//   void CopyFieldObjToObj(const T& from, T& to);  (free function)
//
// Loading never fails outward. When there is no stored record the defaults
// are written at once. When there is one but it cannot be read, the file is
// first moved aside (it may hold progress worth rescuing by hand), one error
// line says where it went, and then the defaults are written.

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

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
        std::string problem;
        if (std::optional<std::string> text = store.Read(SAVE_LBL())) {
            try {
                T loaded = T::FromJson(nlohmann::json::parse(*text));
                CopyFieldObjToObj(loaded, static_cast<T&>(*this));
                return;
            } catch (const std::exception& e) {
                problem = e.what();
            }
        } else if (store.Exists(SAVE_LBL())) {
            problem = "the file cannot be opened";
        }

        if (problem.empty()) {
            vl::Log::Info("save: no stored record, writing the defaults");
        } else {
            std::string aside = store.MoveAside(SAVE_LBL());
            vl::Log::Error("save: the stored record " + store.PathOf(SAVE_LBL()) +
                           " cannot be read (" + problem + "); " +
                           (aside.empty() ? std::string("it could not be moved aside")
                                          : "kept it as " + aside) +
                           " and starting from the defaults");
        }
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
};
