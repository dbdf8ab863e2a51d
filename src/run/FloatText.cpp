/*
 * Turns floats into their shortest round-trip text with std::to_chars, either as a new string or
 * appended in place to a LogLine.
 */
#include "run/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace gr {

std::string floatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

LogLine& LogLine::operator<<(std::string_view s) {
    // With 155 characters held, an added text of 8 is cut to its first 5.
    std::size_t n = std::min(s.size(), kCapacity - size_);
    std::memcpy(buf_.data() + size_, s.data(), n);
    size_ += n;
    return *this;
}

LogLine& LogLine::operator<<(float v) {
    auto [end, ec] = std::to_chars(buf_.data() + size_, buf_.data() + kCapacity, v);
    // size_ moves only on success, so a number that does not fit is left out whole.
    if (ec == std::errc()) size_ = static_cast<std::size_t>(end - buf_.data());
    return *this;
}

}  // namespace gr
