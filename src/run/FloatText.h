#pragma once
// Numbers and lines for the log, written the way the game prints them: the
// shortest text that reads back to the same float ("1", "0.8",
// "2.9802322e-08"), and lines built in a fixed buffer, so a line logged on a
// contact costs no heap allocation.

#include <array>
#include <string>
#include <string_view>

namespace gr {

std::string floatText(float v);

class LogLine {
public:
    static constexpr std::size_t kCapacity = 160;  // longer lines are cut: log lines are short

    LogLine& operator<<(std::string_view s);
    LogLine& operator<<(float v);
    std::string_view view() const { return {buf_.data(), size_}; }

private:
    std::array<char, kCapacity> buf_{};
    std::size_t size_ = 0;
};

}  // namespace gr
