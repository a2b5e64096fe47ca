#pragma once
// A content table that cannot be used. The message names the table and, where
// the fault is inside a record, the record's position in the JSON array, its
// Id and the field, so whoever edits the table can go straight to it:
//   table Skill, record [3] (Id 12), field "tip": ...

#include <optional>
#include <stdexcept>
#include <string>

class ConfigError : public std::runtime_error {
  public:
    // A fault of the table as a whole (missing, not JSON, a row it lacks).
    ConfigError(const std::string& table, const std::string& why)
        : std::runtime_error("table " + table + ": " + why), table_(table) {}
    // A fault in one record; `id` is empty when the record has no usable Id.
    ConfigError(const std::string& table, int index, std::optional<int> id,
                const std::string& field, const std::string& why)
        : std::runtime_error("table " + table + ", record [" + std::to_string(index) + "] (" +
                             (id ? "Id " + std::to_string(*id) : std::string("no Id")) +
                             "), field \"" + field + "\": " + why),
          table_(table) {}

    const std::string& table() const { return table_; }

  private:
    std::string table_;
};
