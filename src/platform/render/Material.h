#pragma once
// A material: a shader and named properties — colours ("_Color", "_SpecColor",
// "_Emission", "_SubColor"), textures ("_MainTex", "_SubTex") with their tiling,
// and floats ("_Shininess"). Materials loaded from files are shared by every
// renderer that names them; a renderer asked for its own material gets a copy
// named "<name> (Instance)".

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace gr {

class Material {
public:
    explicit Material(std::string name, const ShaderInfo* shader = nullptr);
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    // A renderer's own copy of a shared material.
    static std::shared_ptr<Material> instanceOf(const Material& shared);

    const std::string& name() const { return name_; }
    void setName(std::string_view n) { name_.assign(n); }
    // The resource path it was loaded from ("" for materials made in code).
    const std::string& path() const { return path_; }
    void setPath(std::string_view p) { path_.assign(p); }

    const ShaderInfo& shader() const { return *shader_; }
    void setShader(const ShaderInfo& s) { shader_ = &s; }
    // By name; an unknown name logs a line and keeps the current shader.
    bool setShader(std::string_view name);

    // The main colour, "_Color".
    glm::vec4 color() const { return color("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }
    glm::vec4 color(std::string_view property) const;  // a property never set reads as its default
    void setColor(std::string_view property, const glm::vec4& c);
    bool hasColor(std::string_view property) const;

    // The main texture, "_MainTex".
    const TexturePtr& mainTexture() const { return texture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
    const TexturePtr& texture(std::string_view property) const;  // null when none
    void setTexture(std::string_view property, TexturePtr t);

    // Tiling of a texture: scale (x, y) and offset (z, w) of its coordinates.
    glm::vec4 textureScaleOffset(std::string_view property) const;
    void setTextureScale(std::string_view property, const glm::vec2& scale);
    void setTextureOffset(std::string_view property, const glm::vec2& offset);

    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float v);

    static glm::vec4 defaultColor(std::string_view property);
    static float defaultFloat(std::string_view property);

private:
    template <class T>
    using Props = std::vector<std::pair<std::string, T>>;

    std::string name_;
    std::string path_;
    const ShaderInfo* shader_;
    Props<glm::vec4> colors_;
    Props<TexturePtr> textures_;
    Props<glm::vec4> tiling_;
    Props<float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace gr
