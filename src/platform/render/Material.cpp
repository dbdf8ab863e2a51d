/*
 * Stores a material's properties as lists of name and value pairs, searched from the front by two
 * shared helpers. Setters overwrite or append; getters fall back to a default, so reading never
 * adds an entry. The shader is only pointed to and never null, and changing it leaves the
 * properties alone.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace gr {

namespace {

// The pointer leads into the vector, so it holds only until setProp appends an entry and may move
// the storage.
template <class T>
const T* findProp(const std::vector<std::pair<std::string, T>>& props, std::string_view name) {
    for (const auto& [n, v] : props)
        if (n == name) return &v;
    return nullptr;
}

template <class T>
void setProp(std::vector<std::pair<std::string, T>>& props, std::string_view name, T value) {
    for (auto& [n, v] : props)
        if (n == name) {
            v = std::move(value);
            return;
        }
    props.emplace_back(std::string(name), std::move(value));
}

}  // namespace

Material::Material(std::string name, const ShaderInfo* shader) : name_(std::move(name)), shader_(shader ? shader : &Shaders::standard()) {}

std::shared_ptr<Material> Material::instanceOf(const Material& shared) {
    // The property lists are copied, so later edits to the instance leave the shared material's
    // lists unchanged. path_ is copied too, so an instance still reports the path of its source.
    auto m = std::make_shared<Material>(shared);
    m->name_ = shared.name_ + " (Instance)";
    return m;
}

bool Material::setShader(std::string_view name) {
    const ShaderInfo* s = Shaders::find(name);
    if (!s) {
        Log::error("RENDER: [" + (path_.empty() ? name_ : path_) + "] unknown shader '" + std::string(name) + "', keeping '" +
                   shader_->name + "'");
        return false;
    }
    shader_ = s;
    return true;
}

glm::vec4 Material::defaultColor(std::string_view p) {
    if (p == "_Color" || p == "_TintColor") return glm::vec4(1.0f);
    if (p == "_SubColor") return glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // no second picture until a fade gives it weight
    return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);                        // no highlight, no glow
}

float Material::defaultFloat(std::string_view p) {
    if (p == "_Shininess") return 0.078125f;  // a broad, soft highlight
    return 0.0f;
}

glm::vec4 Material::color(std::string_view p) const {
    const glm::vec4* c = findProp(colors_, p);
    return c ? *c : defaultColor(p);
}

void Material::setColor(std::string_view p, const glm::vec4& c) { setProp(colors_, p, c); }

// Tells a colour that was set from one that only reads as its default.
bool Material::hasColor(std::string_view p) const { return findProp(colors_, p) != nullptr; }

const TexturePtr& Material::texture(std::string_view p) const {
    // Static because the function returns a reference, which must outlive the call.
    static const TexturePtr kNone;
    const TexturePtr* t = findProp(textures_, p);
    return t ? *t : kNone;
}

void Material::setTexture(std::string_view p, TexturePtr t) { setProp(textures_, p, std::move(t)); }

glm::vec4 Material::textureScaleOffset(std::string_view p) const {
    const glm::vec4* st = findProp(tiling_, p);
    return st ? *st : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
}

void Material::setTextureScale(std::string_view p, const glm::vec2& s) {
    // Reads the whole vector first to keep the offset: scale (2, 2) on an unset name stores (2, 2,
    // 0, 0).
    glm::vec4 st = textureScaleOffset(p);
    setProp(tiling_, p, glm::vec4(s.x, s.y, st.z, st.w));
}

void Material::setTextureOffset(std::string_view p, const glm::vec2& o) {
    glm::vec4 st = textureScaleOffset(p);
    setProp(tiling_, p, glm::vec4(st.x, st.y, o.x, o.y));
}

float Material::getFloat(std::string_view p) const {
    const float* f = findProp(floats_, p);
    return f ? *f : defaultFloat(p);
}

void Material::setFloat(std::string_view p, float v) { setProp(floats_, p, v); }

}  // namespace gr
