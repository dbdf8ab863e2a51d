// Scene files: any bytes are parsed, checked, and (when accepted) built unplaced and dropped.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gr::Engine& e = gr::fuzz::engine();
    gr::SceneLoader::PreparedScene scene;
    std::vector<gr::LoadProblem> problems;
    e.loader().parseSceneText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", scene, problems);
    return 0;
}
