#pragma once
// Flat JSON records: one object of named strings, numbers and flags, such as
// the language record {"launguageName": "English_txt.json"}. Nested values are
// refused so a record stays a record.

#include <string>

#include <nlohmann/json.hpp>

namespace gr {

// Parses a flat record; false with a reason (and `out` untouched) when the text
// is not a JSON object of plain values.
bool parseFlatRecord(const std::string& text, nlohmann::json& out, std::string& error);
// Compact text of a record, keys in order.
std::string writeFlatRecord(const nlohmann::json& record);

}  // namespace gr
