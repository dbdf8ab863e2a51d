/*
 * Cuts a text down to its leading characters.
 */
#include "animation/StringHelper.h"

#include <algorithm>

namespace gr {

std::string StringHelper::Remove(std::string_view value, int index) {
    // Must precede the cast, which would turn a negative index into a huge count.
    if (index <= 0) return {};
    return std::string(value.substr(0, std::min(value.size(), static_cast<std::size_t>(index))));
}

}  // namespace gr
