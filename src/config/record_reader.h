#pragma once
// Reads the fields of one JSON table record by name, strictly: a field that is
// missing or of the wrong JSON type throws a ConfigError that names the table,
// the record's position and Id, and the field. Keys the record class does not
// know are ignored.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "config/config_error.h"

class RecordReader {
  public:
    RecordReader(std::string table, int index, const nlohmann::json& record);

    // Reads "Id" and remembers it for the messages of later fields.
    int Id();
    int Int(const char* field);        // an integer in 32-bit range
    double Double(const char* field);  // any JSON number
    float Float(const char* field);    // any JSON number, kept in single precision
    std::string Text(const char* field);

    [[noreturn]] void Fail(const std::string& field, const std::string& why) const;

    const std::string& table() const { return table_; }
    int index() const { return index_; }
    std::optional<int> id() const { return id_; }

  private:
    const nlohmann::json& Field(const char* field) const;

    std::string table_;
    int index_;
    const nlohmann::json& record_;
    std::optional<int> id_;
};
