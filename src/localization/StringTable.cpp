/*
 * Reads the comma-separated text table into rows and then into three parallel lists for keys,
 * English and Chinese. load() fetches the text from the engine's resources and hands it to
 * parse(), which splits it into lines and fields as views and copies the kept ones. Both start by
 * clearing, so a failed load leaves an empty table rather than the previous one.
 */
#include "localization/StringTable.h"

#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace gr {

namespace {

// Yields one piece more than there are separators, empty ones included: "a,,b" gives a, an empty
// piece and b. The pieces are views, so the text behind s must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

int parseId(std::string_view field) {
    int v = 0;
    auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The whole field must be a number in int range: "12" gives 12, while "12x" and an empty field
    // give 0.
    return ec == std::errc() && p == field.data() + field.size() ? v : 0;
}

}  // namespace

void StringTable::clear() {
    quests.clear();
    strKey.clear();
    strConvertEn.clear();
    strConvertZh.clear();
}

void StringTable::parse(std::string_view text, std::string_view source) {
    clear();
    std::vector<std::string_view> rows = split(text, '\n');
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string_view row = rows[r];
        if (row.empty() || row == "\r") continue;  // blank lines, the one after a final line feed
        std::vector<std::string_view> f = split(row, ',');
        // Tested before the field count, so a short row without a key is dropped silently.
        if (f.size() >= 2 && f[1].empty()) continue;  // no key: skipped
        if (f.size() < 4) {
            Log::error("LOCALIZATION: [" + std::string(source) + "] line " + std::to_string(r + 1) +
                       ": expected id,key,English,Chinese; row skipped");
            continue;
        }
        quests.push_back({parseId(f[0]), std::string(f[1]), std::string(f[2]), std::string(f[3])});
    }
    for (const LocalizationData& q : quests) {
        strKey.push_back(q.key);
        strConvertEn.push_back(q.lug_en);
        strConvertZh.push_back(q.lug_zh);
    }
}

bool StringTable::load() {
    clear();
    Engine* e = Engine::currentOrNull();
    Resources* res = e ? e->resources() : nullptr;
    std::string text, error;
    if (!res || !res->readText(kResource, text, &error)) {
        Log::error(std::string("LOCALIZATION: [") + kResource + "] cannot be loaded: " + (res ? error : "no resources"));
        return false;
    }
    parse(text, kResource);
    // A shipped table with no rows is a damaged file, not a quiet choice: say so once per load.
    if (quests.empty())
        Log::error(std::string("LOCALIZATION: [") + kResource + "] has no rows; every text keeps its authored wording");
    return true;
}

}  // namespace gr
