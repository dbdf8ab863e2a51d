#pragma once
// Reads a sprite's animations from the sprite-sheet exporter's frame records,
// written as JSON, and builds every frame through the Animation2DFrame import
// formulas. The document:
//
//   {
//     "importSettings": "Simple",                  // or "UseLocalTransfromation"; optional
//     "materials": ["materials/sprites/wheel"],    // material resource paths; each must exist
//     "events": [                                  // addressed by index
//       { "name": "spin",                          // optional, for people
//         "fps": 10,                               // frames per second, > 0
//         "flags": ["EVENT_LOOP"],                 // names, or the number (1); optional
//         "frames": [
//           { "materialIdx": 0, "name": "spin_0", "opacity": 1, "wavName": "",   // last three optional
//             "scaleX": 1, "scaleY": 1, "angle": 0,          // angle in degrees
//             "anchorX": 16, "anchorY": 16,                  // pixels, in the frame
//             "positionX": 240, "positionY": 160,            // pixels, on the 480 x 320 screen, y down
//             "frameWidth": 128, "frameHeight": 64,          // the atlas, pixels
//             "oryginalWidth": 32, "oryginalHeight": 32,     // the frame, pixels
//             "left": 0, "top": 0 } ] } ]                    // the frame in the atlas, pixels from left and top
//   }
//
// Every problem is reported with the file and the JSON pointer of the value,
// and a document with a problem yields no asset.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "animation/AnimationAsset.h"
#include "platform/core/Fields.h"

namespace gr {

class Resources;

class AnimationAssetImporter {
public:
    static constexpr std::size_t kMaxMaterials = 64;         // atlases of one sprite; more is a corrupt file
    static constexpr std::size_t kMaxEvents = 1024;          // animations of one sprite; more is a corrupt file
    static constexpr std::size_t kMaxFramesPerEvent = 4096;  // frames of one animation; more is a corrupt file

    // "" on success, else "<pointer>: <reason>". These read the records only:
    // the asset's MaterialPaths are filled, its Materials are not.
    static std::string import(const Json& doc, AnimationAsset& out);
    static std::string importText(std::string_view text, AnimationAsset& out);
    // Checks that every material path names a material file and loads them
    // (shared render materials) into Materials; "" or "<pointer>: <reason>".
    static std::string loadMaterials(const Resources& resources, std::string_view file, AnimationAsset& asset);

    // The asset of a resource path with its materials, read once and shared; none with a log line
    // "ANIMATION: [path] failed to load: <reason>".
    static std::shared_ptr<const AnimationAsset> load(const Resources& resources, std::string_view path, std::string* error = nullptr);
    // Forgets loaded assets (tests and tools that write new files).
    static void clearCache();
};

}  // namespace gr
