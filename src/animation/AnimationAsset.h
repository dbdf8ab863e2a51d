#pragma once
// A sprite's stored animations: the materials (texture atlases) its frames
// draw from, by MaterialIndex, and its events (animations), by index.
// Assets are read from the exporter's frame records by AnimationAssetImporter
// and shared by every sprite that names the same resource path; their
// materials are the shared render materials of those paths.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "animation/Animation2DEvent.h"
#include "platform/core/Fields.h"
#include "platform/render/Material.h"

namespace gr {

enum class Animation2DImportSettings { Simple = 0, UseLocalTransfromation = 1 };

constexpr auto enumMembers(Animation2DImportSettings*) {
    return std::array{EnumMember{"Simple", 0}, EnumMember{"UseLocalTransfromation", 1}};
}

class AnimationAsset {
public:
    Animation2DImportSettings ImportSettings = Animation2DImportSettings::Simple;  // kept with the asset, read by nothing at run time
    std::vector<std::string> MaterialPaths;  // as the file names them
    std::vector<MaterialPtr> Materials;      // the atlases, by a frame's MaterialIndex; loaded with the asset
    std::vector<Animation2DEvent> Events;

    Animation2DEvent& operator[](int eventId) { return Events.at(static_cast<std::size_t>(eventId)); }
    const Animation2DEvent& operator[](int eventId) const { return Events.at(static_cast<std::size_t>(eventId)); }
};

// A scene field naming an asset by resource path ("animations/demo_sprite");
// the asset is loaded (once per path) when the scene is read, and a path that
// does not load fails the scene with the importer's reason.
struct AnimationAssetRef {
    std::string path;
    std::shared_ptr<const AnimationAsset> asset;

    const AnimationAsset* get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <>
struct FieldCodec<AnimationAssetRef> {
    static constexpr const char* kType = "animation asset";
    static std::string read(const Json& j, AnimationAssetRef& out, LoadContext& ctx);
    static Json write(const AnimationAssetRef& v) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
};

}  // namespace gr
