#pragma once
// Materials, meshes, textures and sprites by resource path, loaded once and
// shared. Anything missing or malformed is logged with the path (and where it
// was asked for) and replaced by a visible stand-in: a magenta material, the
// magenta checker texture, a box — the game goes on and the fault shows.
//
// Files:
//   materials/<name>.json  { "shader": "Standard", "colors": {"_Color": [r, g, b, a]},
//                            "textures": {"_MainTex": "textures/road"},
//                            "tiling": {"_MainTex": [sx, sy, ox, oy]}, "floats": {"_Shininess": 0.2} }
//   meshes/<name>.json     { "parts": [ { "primitive": "box" | "cylinder" | ..., "segments": 12, "rings": 8,
//                                         "mesh": "meshes/other", "position": [x, y, z],
//                                         "rotation": [x, y, z], "scale": [x, y, z], "color": [r, g, b, a] } ] }
//   textures/<name>.png, or "builtin/softdot" and "builtin/white" for the pictures made in code
// Mesh names in fields: a primitive ("box", "cylinder", "cylinder:8", "sphere:16:10") or a path "meshes/...".

#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace gr {

class Resources;

class RenderAssets {
public:
    static constexpr int kMaxCompositionDepth = 8;  // meshes made of meshes deeper than this are a cycle

    // `where` names the file and place that asked, for the log line.
    static MaterialPtr material(std::string_view path, std::string_view where = {});
    static MeshPtr mesh(std::string_view nameOrPath, std::string_view where = {});
    static TexturePtr texture(std::string_view path, std::string_view where = {});
    static SpritePtr sprite(std::string_view path, std::string_view where = {});

    // Parses material text (tests; bad data in files goes through the same code).
    static MaterialPtr parseMaterial(const std::string& text, const std::string& path);

    static const MaterialPtr& fallbackMaterial();  // magenta, unlit
    static const MaterialPtr& defaultMaterial();   // white, Standard
    static const TexturePtr& fallbackTexture();    // the magenta checker
    static const TexturePtr& whiteTexture();
    static const TexturePtr& softDotTexture();     // a round soft spot: particles and halos

    // The resources to load from; by default the current engine's.
    static void setResources(Resources* resources);
    // Forget everything loaded (tests that write files, a new asset root).
    static void clear();
    // Forgets what nothing uses any more (a scene left behind: its splash picture, its meshes); returns how many.
    static std::size_t releaseUnused();

private:
    static Resources* resources();
    static MeshPtr loadComposition(std::string_view path, std::string_view where, int depth);
};

}  // namespace gr
