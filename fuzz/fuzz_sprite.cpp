// Sprite-sheet import records.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "animation/AnimationAssetImporter.h"

// Imports the bytes into a new asset for each input, so nothing carries over; whether the import
// succeeds is ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gr::fuzz::engine();
    gr::AnimationAsset asset;
    gr::AnimationAssetImporter::importText(std::string_view(reinterpret_cast<const char*>(data), size), asset);
    return 0;
}
