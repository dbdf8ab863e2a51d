// Scripts of timed inputs.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/Script.h"

// Parses the bytes as a script into a fresh Script; the result and error are ignored, so rejection
// is fine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gr::fuzz::engine();
    gr::Script script;
    std::string error;
    gr::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", script, error);
    return 0;
}
