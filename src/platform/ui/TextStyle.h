/*
 * Holds the look of an overlay text and converts it to and from JSON. Reading checks each key in
 * turn and stops at the first error; writing puts out the same six keys that reading accepts.
 */
#pragma once
// How the immediate-mode overlay draws a label or a button caption. Scenes
// write it as an object: {"fontSize": 24, "color": [1, 1, 1, 1],
// "alignment": "middleCenter", "font": "", "background": [0, 0, 0, 0.5]}.

#include <string>

#include "platform/core/Fields.h"
#include "platform/ui/TextLayout.h"

namespace gr {

struct TextStyle {
    float fontSize = 20.0f;  // pixels
    Color color{1.0f};
    TextAlign alignment = TextAlign::UpperLeft;
    std::string font;
    Color background{0.0f};  // drawn behind the text when not transparent
    // Wraps at the width of the rectangle given to the label.
    bool wrap = true;
};

template <>
struct FieldCodec<TextStyle> {
    static constexpr const char* kType = "text style";
    static std::string read(const Json& j, TextStyle& out, LoadContext& ctx) {
        if (!j.is_object()) return "expected a text style object {\"fontSize\": ..., \"color\": ...}";
        // Filled apart from out, so a failed read leaves out untouched. Keys left out get the
        // defaults above, not the values out held before.
        TextStyle s;
        for (const auto& [key, value] : j.items()) {
            std::string err;
            if (key == "fontSize") err = FieldCodec<float>::read(value, s.fontSize, ctx);
            else if (key == "color") err = FieldCodec<glm::vec4>::read(value, s.color, ctx);
            else if (key == "background") err = FieldCodec<glm::vec4>::read(value, s.background, ctx);
            else if (key == "alignment") err = FieldCodec<TextAlign>::read(value, s.alignment, ctx);
            else if (key == "font") err = FieldCodec<std::string>::read(value, s.font, ctx);
            else if (key == "wrap") err = FieldCodec<bool>::read(value, s.wrap, ctx);
            else err = "unknown key (fontSize, color, background, alignment, font, wrap)";
            // The key goes in front, so a bad size reads as "fontSize: " and then the reason.
            if (!err.empty()) return key + ": " + err;
        }
        out = std::move(s);
        // An empty string means success, the same test the loop applies to each field's result.
        return {};
    }
    static Json write(const TextStyle& s) {
        return Json{{"fontSize", s.fontSize},
                    {"color", FieldCodec<glm::vec4>::write(s.color)},
                    {"background", FieldCodec<glm::vec4>::write(s.background)},
                    {"alignment", FieldCodec<TextAlign>::write(s.alignment)},
                    {"font", s.font},
                    {"wrap", s.wrap}};
    }
};

}  // namespace gr
