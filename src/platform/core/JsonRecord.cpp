/*
 * Reads and writes JSON objects whose values are all plain, reporting bad input as text instead of
 * throwing.
 */
#include "platform/core/JsonRecord.h"

namespace gr {

bool parseFlatRecord(const std::string& text, nlohmann::json& out, std::string& error) {
    nlohmann::json j;
    try {
        // Parsed into a local, so out changes only after every check has passed.
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse_error, and out_of_range for numbers too large
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "expected a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (value.is_object() || value.is_array()) {
            error = "value of '" + key + "' is not a plain value";
            return false;
        }
    out = std::move(j);
    return true;
}

std::string writeFlatRecord(const nlohmann::json& record) {
    // An indent of -1 gives a single line; replace substitutes invalid UTF-8, where the default
    // handler would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gr
