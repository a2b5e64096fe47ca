/*
 * Each typed getter finds its key through Field, checks the JSON type before converting, and
 * reports trouble through Fail, which throws with whatever Id has been read so far. Id() therefore
 * belongs first in a record's Read. The JSON record is held by reference and must outlive the
 * reader.
 */
#include "config/record_reader.h"

#include <limits>
#include <nlohmann/json.hpp>

RecordReader::RecordReader(std::string table, int index, const nlohmann::json& record)
    : table_(std::move(table)), index_(index), record_(record) {
    // Without this check a non-object would be reported as a missing field, since find returns
    // end() on it.
    if (!record_.is_object()) {
        throw ConfigError(table_, index_, std::nullopt, "(record)",
                          std::string("expected a JSON object, found ") + record_.type_name());
    }
}

void RecordReader::Fail(const std::string& field, const std::string& why) const {
    throw ConfigError(table_, index_, id_, field, why);
}

const nlohmann::json& RecordReader::Field(const char* field) const {
    auto it = record_.find(field);
    if (it == record_.end()) Fail(field, "missing");
    return *it;
}

int RecordReader::Id() {
    // id_ is set only once Int has succeeded, so a first read that fails is reported with no Id.
    id_ = Int("Id");
    return *id_;
}

int RecordReader::Int(const char* field) {
    const nlohmann::json& v = Field(field);
    // The JSON type decides, not the value: 3.0 is stored as a float and is refused.
    if (!v.is_number_integer())
        Fail(field, std::string("expected an integer, found ") + v.type_name());
    // Non-negative integers are parsed as unsigned, so they are compared as such:
    // 18446744073709551615 read as signed would become -1 and pass.
    bool fits =
        v.is_number_unsigned()
            ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(field, "integer out of 32-bit range");
    return static_cast<int>(v.get<std::int64_t>());
}

double RecordReader::Double(const char* field) {
    const nlohmann::json& v = Field(field);
    if (!v.is_number()) Fail(field, std::string("expected a number, found ") + v.type_name());
    return v.get<double>();
}

float RecordReader::Float(const char* field) {
    return static_cast<float>(Double(field));
}

std::string RecordReader::Text(const char* field) {
    const nlohmann::json& v = Field(field);
    if (!v.is_string()) Fail(field, std::string("expected text, found ") + v.type_name());
    return v.get<std::string>();
}
