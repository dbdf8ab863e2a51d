#pragma once

#include <string>
#include <string_view>

namespace gr {

class StringHelper {
public:
    // True for none or the empty text.
    static bool IsNullOrEmpty(const std::string* value) { return !value || value->empty(); }
    static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
    // The first `index` characters: everything from `index` on removed. An index
    // past the end keeps the whole text; a negative one keeps nothing.
    static std::string Remove(std::string_view value, int index);
};

}  // namespace gr
