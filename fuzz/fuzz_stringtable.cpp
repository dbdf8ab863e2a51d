// The string table "ChangeLaunuage_text".
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "localization/StringTable.h"

// Parses the bytes into a fresh table and traps if its three columns differ in length, whether or
// not the text was well formed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gr::fuzz::engine();
    gr::StringTable t;
    t.parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (t.strKey.size() != t.quests.size() || t.strConvertZh.size() != t.quests.size()) __builtin_trap();
    return 0;
}
