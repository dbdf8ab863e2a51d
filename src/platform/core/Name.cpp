/*
 * Maps each distinct text to a small id through one process-wide table, where texts gives id to
 * text and ids gives text to id.
 */
#include "platform/core/Name.h"

#include <deque>
#include <unordered_map>

namespace gr {
namespace {

// Together with equal_to<>, is_transparent lets find take a string_view without building a
// std::string.
struct TransparentHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
    std::deque<std::string> texts{std::string()};  // id 0 is the empty "none" name; deque keeps refs stable
    std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> ids;
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

Name::Name(std::string_view text) {
    NameTable& t = table();
    auto it = t.ids.find(text);
    if (it != t.ids.end()) {
        id_ = it->second;
        return;
    }
    // The id is the index the text is about to get, so the first interned text becomes 1.
    id_ = static_cast<std::uint32_t>(t.texts.size());
    t.texts.emplace_back(text);
    t.ids.emplace(std::string(text), id_);
}

Name Name::find(std::string_view text) {
    NameTable& t = table();
    Name n;
    auto it = t.ids.find(text);
    if (it != t.ids.end()) n.id_ = it->second;
    return n;
}

const std::string& Name::str() const { return table().texts[id_]; }

}  // namespace gr
