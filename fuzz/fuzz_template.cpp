// Template files through the resource path: written to a scratch asset folder,
// instantiated (callbacks run, as in the game), destroyed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/SceneLoader.h"

// Writes each input over prefabs/t.json, then instantiates it and destroys the result if there is
// one, and runs one frame. The folder, the fixed base template and the resources are made once, on
// the first call, which is also when the engine takes them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = std::filesystem::temp_directory_path() / "gunroad-fuzz-template";
    static gr::Resources* res = [] {
        std::filesystem::create_directories(root / "prefabs");
        std::ofstream(root / "prefabs/base.json") << R"({"name": "base", "children": [ { "name": "body" } ]})";
        std::ofstream(root / "prefabs/t.json") << "{}";
        return new gr::Resources({root});
    }();
    gr::Engine& e = gr::fuzz::engine(res);
    std::ofstream(root / "prefabs/t.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The path is the same for every input, so a cached template would hide the new bytes.
    e.loader().clearCache();
    if (gr::GameObject* o = e.instantiate("prefabs/t")) e.destroy(o);
    e.runFrame(1.0 / 60.0);
    return 0;
}
