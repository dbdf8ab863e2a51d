#pragma once
// UTF-8 decoding for text layout; a broken sequence reads as U+FFFD, never
// as a crash or a skipped line.

#include <cstddef>
#include <string_view>

namespace gr {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Reads the code point at s[i] and moves i past it; false at the end.
    static bool next(std::string_view s, std::size_t& i, char32_t& cp);
    // Han, kana, hangul and full-width forms: a line may break before any of them.
    static bool isCjk(char32_t cp);
};

}  // namespace gr
