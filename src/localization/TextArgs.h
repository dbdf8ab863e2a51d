#pragma once
// Values a code-set text fills in: the table's wording for a purchase names
// what is bought and its price as "{item}" and "{price}", placed where each
// language puts them.

#include <string>
#include <string_view>
#include <vector>

namespace gr {

struct TextArg {
    std::string name;   // without braces: "item" fills "{item}"
    std::string value;
};
using TextArgs = std::vector<TextArg>;

// The text with every "{name}" of an argument replaced by its value; other
// braces are kept as written.
std::string fillPlaceholders(std::string_view text, const TextArgs& args);

}  // namespace gr
