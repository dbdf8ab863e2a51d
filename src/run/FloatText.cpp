#include "run/FloatText.h"

#include <charconv>

namespace gr {

std::string floatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

}  // namespace gr
