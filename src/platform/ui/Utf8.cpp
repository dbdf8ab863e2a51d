/*
 * Decodes UTF-8 one code point at a time and tells which code points belong to the CJK ranges.
 * Every call that returns true moves the index forward, so a loop over malformed text still ends.
 */
#include "platform/ui/Utf8.h"

namespace gr {

bool Utf8::next(std::string_view s, std::size_t& i, char32_t& cp) {
    if (i >= s.size()) return false;
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        extra = 1;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        extra = 2;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        extra = 3;
        min = 0x10000;
    } else {
        // A stray continuation byte or a byte from 0xF8 up cannot start a sequence; only that byte
        // is consumed.
        cp = kReplacement;
        ++i;
        return true;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // fewer bytes left than the lead byte promises
        cp = kReplacement;
        i = s.size();
        return true;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            cp = kReplacement;
            i += static_cast<std::size_t>(k);  // resume at the byte that broke the sequence
            return true;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Rejects overlong forms, surrogates and values beyond Unicode: C0 80 decodes to 0, below its
    // minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    return true;
}

bool Utf8::isCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace gr
