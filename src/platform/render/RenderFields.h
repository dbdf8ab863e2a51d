#pragma once
// Scene-set fields that name assets: a material, mesh, texture or sprite is
// written as its resource path (or a primitive name for meshes); null means none.
//   .field("matGlowOn", &Shoot::matGlowOn)          // "matGlowOn": "materials/glow_on"
// Include this header wherever such a field is registered.

#include <string>

#include "platform/core/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace gr {

namespace detail {
// The place handed to RenderAssets as where: file and pointer, which end up in the log line when
// the asset fails to load.
inline std::string fieldWhere(const LoadContext& ctx) { return ctx.file + " " + ctx.pointer; }
}  // namespace detail

template <>
struct FieldCodec<MaterialPtr> {
    static constexpr const char* kType = "material";
    static std::string read(const Json& j, MaterialPtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a material resource path";
        out = RenderAssets::material(j.get<std::string>(), detail::fieldWhere(ctx));
        return {};
    }
    // A material without a path is written by its name instead.
    static Json write(const MaterialPtr& v) { return v ? Json(v->path().empty() ? v->name() : v->path()) : Json(nullptr); }
};

template <>
struct FieldCodec<MeshPtr> {
    static constexpr const char* kType = "mesh";
    static std::string read(const Json& j, MeshPtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a primitive name or a mesh resource path";
        out = RenderAssets::mesh(j.get<std::string>(), detail::fieldWhere(ctx));
        return {};
    }
    // For meshes from RenderAssets the name is the primitive text with its counts, or the path, so
    // reading it back asks for the same mesh.
    static Json write(const MeshPtr& v) { return v ? Json(v->name()) : Json(nullptr); }
};

template <>
struct FieldCodec<TexturePtr> {
    static constexpr const char* kType = "texture";
    static std::string read(const Json& j, TexturePtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a texture resource path";
        out = RenderAssets::texture(j.get<std::string>(), detail::fieldWhere(ctx));
        return {};
    }
    static Json write(const TexturePtr& v) { return v ? Json(v->name()) : Json(nullptr); }
};

template <>
struct FieldCodec<SpritePtr> {
    static constexpr const char* kType = "sprite";
    static std::string read(const Json& j, SpritePtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a texture resource path";
        // Goes through the sprite cache, so fields that name the same picture share one Sprite
        // while it is cached.
        out = RenderAssets::sprite(j.get<std::string>(), detail::fieldWhere(ctx));
        return {};
    }
    static Json write(const SpritePtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace gr
