#pragma once
// Typefaces by name. The default is the CJK-capable "WenQuanYi Micro Hei",
// found through fontconfig, so English and Chinese share one font. A name is
// a family for fontconfig or a resource path to a font file ("fonts/x.ttf").
// A font that cannot be found is logged once and replaced by the default; with
// no usable font at all, text is not drawn (and that is logged once).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

namespace gr {

class FontLibrary {
public:
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kBundledFont = "fonts/wqy-microhei.ttc";  // where a browser build carries it
    static constexpr int kMinPixelSize = 4;     // smaller text is unreadable anyway
    static constexpr int kMaxPixelSize = 512;   // one glyph must fit the atlas
    static constexpr std::size_t kMaxOpenFonts = 64;  // family x size pairs kept open; past it all are reopened

    // nullptr when no font can be opened at all.
    static Font* get(std::string_view name, int pixelSize);

    // The file fontconfig gives for a family ("" when none); `matchedFamily` is the family it really is.
    // In a browser: the bundled default font, for its family and ":lang=zh-cn".
    static std::string findFile(std::string_view family, int& faceIndex, std::string& matchedFamily);

    static void shutdown();

private:
    struct Entry {
        std::string name;
        int size;
        std::unique_ptr<Font> font;
    };
    struct Face {
        std::string name;    // as asked for
        std::string file;    // "" when not found
        int index = 0;
        std::string family;  // for log lines
    };
    static const Face& face(std::string_view name);
    static std::vector<Entry>& entries();
    static std::vector<Face>& faces();
};

}  // namespace gr
