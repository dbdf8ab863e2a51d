/*
 * Fills the {name} placeholders of a text in one left-to-right pass, so braces inside an inserted
 * value are not expanded again.
 */
#include "localization/TextArgs.h"

namespace gr {

std::string fillPlaceholders(std::string_view text, const TextArgs& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const TextArg* arg = nullptr;
        // No early exit: of two arguments with the same name, the last one wins.
        for (const TextArg& a : args)
            if (a.name == name) arg = &a;
        if (arg) {
            out += arg->value;
            i = close + 1;
        } else {
            out += '{';  // not ours: kept, and the search goes on after the brace
            // With item = Truck, "{a{item}" becomes "{aTruck".
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace gr
