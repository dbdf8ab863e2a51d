#include "platform/render/gl/GlRenderer.h"

#include "platform/render/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Halo.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlMipmaps.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/OverlaySystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace gr {

namespace {

// Meshes go to the GPU as plain triangle lists: each corner carries its
// triangle's normal, which flat lighting needs and shared corners cannot hold.
struct GpuVertex {
    float pos[3];
    float uv[2];
    std::uint8_t color[4];
    float normal[3];
};
static_assert(sizeof(GpuVertex) == 36);

// Bilinear lookup of a picture, repeating across, clamped top and bottom (sky baking).
glm::vec4 sampleWrapX(const Texture& t, float u, float v) {
    const float x = u * static_cast<float>(t.width()) - 0.5f, y = v * static_cast<float>(t.height()) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const float ax = x - fx, ay = y - fy;
    auto at = [&](int px, int py) {
        px = ((px % t.width()) + t.width()) % t.width();
        return t.pixel(px, std::clamp(py, 0, t.height() - 1));
    };
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), ax), glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), ax), ay);
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Plane {
    glm::vec3 n;
    float d;
};

void frustumPlanes(const glm::mat4& m, Plane out[6]) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) out[i] = {glm::vec3(p[i]), p[i].w};
}

bool visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        const glm::vec3& e = b.extents;
        float r = e.x * std::abs(p.n.x) + e.y * std::abs(p.n.y) + e.z * std::abs(p.n.z);
        if (glm::dot(p.n, b.center) + p.d + r < 0.0f) return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
constexpr bool kWebGl = true;  // WebGL2: OpenGL ES 3.0 without texture swizzles
#else
constexpr bool kWebGl = false;
constexpr std::size_t kUploadStripBytes = 256 * 1024;  // reordered rows sent at a time
#endif

int programIndex(const ShaderInfo& s) { return static_cast<int>(s.program); }

// The variant a material needs from its program.
unsigned variantOf(const Material& m, const ShaderInfo& s, unsigned fog, bool text) {
    unsigned v = fog;
    if (text || m.mainTexture() || s.program == ShaderProgram::AlphaMulti) v |= GlRenderer::kTextured;
    if (s.program == ShaderProgram::Lit && !text) {
        const glm::vec4 spec = m.color("_SpecColor");
        if (spec.x > 0.0f || spec.y > 0.0f || spec.z > 0.0f) v |= GlRenderer::kSpecular;
    }
    return v;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->init(error)) return nullptr;
    return r;
}

GlRenderer::MeshProgram* GlRenderer::meshProgram(int kind, unsigned variant) {
    auto& slot = meshPrograms_[static_cast<std::size_t>(kind) * kVariantCount + variant];
    if (slot) return slot->program.id() ? slot.get() : nullptr;
    slot = std::make_unique<MeshProgram>();
    std::string defines;
    if (kind == static_cast<int>(ShaderProgram::Lit)) defines += "#define LIT\n";
    if (kind == static_cast<int>(ShaderProgram::AlphaMulti)) defines += "#define MULTI\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kSpecular) defines += "#define SPECULAR\n";
    if (variant & kFogLinear) defines += "#define FOG_LINEAR\n";
    if (variant & kFogExp) defines += "#define FOG_EXP\n";
    if (variant & kFogExp2) defines += "#define FOG_EXP2\n";
    std::string error;
    MeshProgram& p = *slot;
    if (!p.program.build("mesh", GlShaderSources::meshVertex(), GlShaderSources::meshFragment(), gles_, defines, error)) {
        if (!reportedProgramError_) Log::error("RENDER: a shader failed to build (" + defines + "): " + error);
        reportedProgramError_ = true;
        return nullptr;
    }
    const GlProgram& g = p.program;
    p.viewProj = g.uniform("uViewProj");
    p.camPos = g.uniform("uCamPos");
    p.camFwd = g.uniform("uCamFwd");
    p.mainST = g.uniform("uMainST");
    p.subST = g.uniform("uSubST");
    p.mainTex = g.uniform("uMainTex");
    p.subTex = g.uniform("uSubTex");
    p.color = g.uniform("uColor");
    p.specColor = g.uniform("uSpecColor");
    p.emission = g.uniform("uEmission");
    p.subColor = g.uniform("uSubColor");
    p.shininess = g.uniform("uShininess");
    p.lightDir = g.uniform("uLightDir");
    p.lightColor = g.uniform("uLightColor");
    p.ambient = g.uniform("uAmbient");
    p.fog = g.uniform("uFog");
    p.fogColor = g.uniform("uFogColor");
    glUseProgram(g.id());
    glUniform1i(p.mainTex, 0);
    glUniform1i(p.subTex, 1);
    return &p;
}

bool GlRenderer::init(std::string& error) {
    gles_ = glContextIsEs();
    const int version = glContextVersion();
    if ((gles_ && version < 30) || (!gles_ && version < 33)) {
        error = "OpenGL " + std::string(gles_ ? "ES 3.0" : "3.3") + " is needed, the driver offers " + std::to_string(version / 10) +
                "." + std::to_string(version % 10);
        return false;
    }
    // The common programs are built now, so a driver that cannot compile them fails here, loudly.
    for (int kind : {static_cast<int>(ShaderProgram::Lit), static_cast<int>(ShaderProgram::Unlit)})
        for (unsigned v : {0u, static_cast<unsigned>(kTextured), static_cast<unsigned>(kTextured | kFogLinear)})
            if (!meshProgram(kind, v)) {
                error = "the mesh shaders do not build on this driver (see the log)";
                return false;
            }
    if (!sprite_.build("sprite", GlShaderSources::spriteVertex(), GlShaderSources::spriteFragment(), gles_, "", error)) return false;
    if (!sky_.build("sky", GlShaderSources::skyVertex(), GlShaderSources::skyFragment(), gles_, "", error)) return false;
    if (!screen_.build("screen", GlShaderSources::screenVertex(), GlShaderSources::screenFragment(), gles_, "", error)) return false;
    if (!screenPlain_.build("screen plain", GlShaderSources::screenVertex(), GlShaderSources::screenPlainFragment(), gles_, "", error))
        return false;
    if (!screenCopy_.build("screen copy", GlShaderSources::screenVertex(), GlShaderSources::screenCopyFragment(), gles_, "", error))
        return false;
    spriteViewProj_ = sprite_.uniform("uViewProj");
    spriteRight_ = sprite_.uniform("uCamRight");
    spriteUp_ = sprite_.uniform("uCamUp");
    spriteTex_ = sprite_.uniform("uMainTex");
    spriteColor_ = sprite_.uniform("uColor");
    skyViewRotProj_ = sky_.uniform("uViewRotProj");
    screenSize_ = screen_.uniform("uScreen");
    screenTex_ = screen_.uniform("uTex");
    screenPlainSize_ = screenPlain_.uniform("uScreen");
    screenCopySize_ = screenCopy_.uniform("uScreen");
    screenCopyTex_ = screenCopy_.uniform("uTex");

    context_ = GpuResources::beginContext();

    // Does the window have a depth buffer of its own? Asked of the default framebuffer; a driver that
    // cannot say is taken to have one (the 3D then draws straight into the window at full scale).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthKind = GL_FRAMEBUFFER_DEFAULT, depthBits = 24;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthKind);
    if (depthKind != GL_NONE) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    bool unanswered = false;
    while (glGetError() != GL_NO_ERROR) unanswered = true;
    windowHasDepth_ = unanswered || (depthKind != GL_NONE && depthBits > 0);
    RenderScale::setFullScaleDirect(windowHasDepth_);
    // Frames overlap where the 3D always goes through the target (a window without depth): there the
    // rasteriser is what the frame waits for. A window with depth draws its 3D straight in whenever the
    // frames keep within budget, and a second frame in flight would only cost the driver's memory.
    overlapFrames_ = !kWebGl && !windowHasDepth_;

    // Samplers: repeat or clamp, by filter.
    glGenSamplers(6, &samplers_[0][0]);
    for (int w = 0; w < 2; ++w)
        for (int f = 0; f < 3; ++f) {
            GLuint s = samplers_[w][f];
            GLint wrap = w == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, f == 0 ? GL_NEAREST : GL_LINEAR);
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, f == 0 ? GL_NEAREST : f == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        }

    glGenBuffers(1, &instanceVbo_);

    // Sprites: a unit quad and a per-instance stream.
    const float corners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteQuadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &spriteInstanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteInstanceVbo_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), reinterpret_cast<void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);

    buildSky();

    glGenVertexArrays(1, &screenVao_);
    glBindVertexArray(screenVao_);
    glGenBuffers(1, &screenVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    items_.reserve(kReservedDrawItems);
    instances_.reserve(kReservedInstances);
    sprites_.reserve(kReservedInstances);
    cameras_.reserve(16);
    Log::info(std::string("RENDER: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              (windowHasDepth_ ? "" : "; the window has no depth buffer: the 3D is drawn into a target of its own at every scale"));
    return true;
}

// Elevation of sky ring r, from the nadir (-90 degrees) to the zenith (+90): few rings below the horizon, many
// above. Below it the bands are thin near the horizon, where a floor seen from above ends: the bands it
// covers are left out whole.
float GlRenderer::skyElevation(int r) {
    constexpr float kHalfPi = 1.57079632679f;
    constexpr float kDegree = 0.0174532925f;
    static constexpr float kBelow[kSkyRingsBelow + 1] = {-90.0f, -45.0f, -20.0f, -8.0f, -3.0f, -1.0f, 0.0f};
    if (r <= kSkyRingsBelow) return kBelow[r] * kDegree;
    return kHalfPi * static_cast<float>(r - kSkyRingsBelow) / kSkyRingsAbove;
}

void GlRenderer::buildSky() {
    constexpr float kPi = 3.14159265358979323846f;
    constexpr int kRings = kSkyRingsBelow + kSkyRingsAbove;
    // Vertices: direction and colour; the seam's column comes twice (u = 0 and u = 1).
    skyVertexData_.clear();
    for (int r = 0; r <= kRings; ++r)
        for (int sgm = 0; sgm <= kSkySegments; ++sgm) {
            const float u = static_cast<float>(sgm) / kSkySegments;
            const float theta = (u - 0.5f) * 2.0f * kPi;  // u = 0.5 straight ahead along -z
            const float phi = skyElevation(r);
            skyVertexData_.insert(skyVertexData_.end(),
                                  {std::sin(theta) * std::cos(phi), std::sin(phi), -std::cos(theta) * std::cos(phi), 0.0f, 0.0f, 0.0f});
        }
    std::vector<std::uint16_t> idx;
    const int row = kSkySegments + 1;
    for (int r = 0; r < kRings; ++r)
        for (int sgm = 0; sgm < kSkySegments; ++sgm) {
            const auto a = static_cast<std::uint16_t>(r * row + sgm), b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + row + 1), d = static_cast<std::uint16_t>(a + row);
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    skyIndices_ = static_cast<int>(idx.size());
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVertexData_.size() * sizeof(float)), skyVertexData_.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &skyEbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint16_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlRenderer::bakeSky(const std::shared_ptr<Material>& skyPtr) {
    const Material& sky = *skyPtr;
    const glm::vec4 colors[4] = {sky.hasColor("_SkyColor") ? sky.color("_SkyColor") : glm::vec4(0.30f, 0.50f, 0.85f, 1.0f),
                                 sky.hasColor("_HorizonColor") ? sky.color("_HorizonColor") : glm::vec4(0.78f, 0.84f, 0.90f, 1.0f),
                                 sky.hasColor("_GroundColor") ? sky.color("_GroundColor") : glm::vec4(0.36f, 0.33f, 0.30f, 1.0f),
                                 sky.hasColor("_Tint") ? sky.color("_Tint") : sky.color()};
    const Texture* tex = sky.mainTexture().get();
    const std::uint64_t version = tex ? tex->version() : 0;
    if (bakedSky_.get() == &sky && bakedSkyTexture_.get() == tex && bakedSkyVersion_ == version &&
        std::equal(colors, colors + 4, bakedSkyColors_))
        return;
    bakedSky_ = skyPtr;
    bakedSkyTexture_ = sky.mainTexture();
    bakedSkyVersion_ = version;
    std::copy(colors, colors + 4, bakedSkyColors_);
    const SkyMode mode = sky.shader().sky;
    const bool picture = tex && mode != SkyMode::Gradient;
    const int row = kSkySegments + 1;
    for (std::size_t i = 0; i < skyVertexData_.size(); i += 6) {
        const float up = std::clamp(skyVertexData_[i + 1], -1.0f, 1.0f);
        const float u = static_cast<float>((i / 6) % static_cast<std::size_t>(row)) / kSkySegments;
        glm::vec3 c;
        if (picture && mode == SkyMode::Panoramic) {
            c = glm::vec3(sampleWrapX(*tex, u, std::asin(up) / 3.14159265f + 0.5f) * colors[3]);
        } else if (picture) {
            // The dome picture's bottom row is the horizon; below it the sky fades into the ground colour.
            const float v = std::clamp(std::asin(std::max(up, 0.0f)) / 1.5707963f, 0.002f, 0.998f);
            c = glm::vec3(sampleWrapX(*tex, u, v) * colors[3]);
            if (up < 0.0f) c = glm::mix(c, glm::vec3(colors[2]), std::pow(-up, 0.4f));
        } else {
            c = up >= 0.0f ? glm::mix(glm::vec3(colors[1]), glm::vec3(colors[0]), std::pow(up, 0.6f))
                           : glm::mix(glm::vec3(colors[1]), glm::vec3(colors[2]), std::pow(-up, 0.4f));
        }
        skyVertexData_[i + 3] = c.x;
        skyVertexData_[i + 4] = c.y;
        skyVertexData_[i + 5] = c.z;
    }
    if (tex) tex->releasePixels();  // baked into the dome's colours; read again only if the sky changes
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(skyVertexData_.size() * sizeof(float)), skyVertexData_.data());
}

GlRenderer::~GlRenderer() {
    if (!context_) return;
    collectGarbage();
    glDeleteSamplers(6, &samplers_[0][0]);
    GLuint buffers[] = {instanceVbo_, spriteQuadVbo_, spriteInstanceVbo_, screenVbo_, skyVbo_, skyEbo_};
    glDeleteBuffers(6, buffers);
    GLuint arrays[] = {spriteVao_, skyVao_, screenVao_};
    glDeleteVertexArrays(3, arrays);
    for (auto& p : meshPrograms_) p.reset();
    releaseScaledTarget();
    GpuResources::endContext();
}

void GlRenderer::collectGarbage() {
    static std::vector<GpuResources::Garbage> garbage;
    garbage.clear();
    GpuResources::takeGarbage(garbage);
    for (const auto& g : garbage) {
        switch (g.kind) {
            case GpuResources::Kind::VertexArray: glDeleteVertexArrays(1, &g.id); break;
            case GpuResources::Kind::Buffer: glDeleteBuffers(1, &g.id); break;
            case GpuResources::Kind::Texture: glDeleteTextures(1, &g.id); break;
        }
    }
}

// Resources

void GlRenderer::uploadMesh(const Mesh& m) {
    GpuMeshSlot& g = m.gpu();
    if (g.context != context_) {
        g = {};
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        g.context = context_;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        for (GLuint a = 4; a < 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    if (g.version == m.version()) return;
    const auto& v = m.vertices();
    const auto& uv = m.uvs();
    const auto& col = m.colors();
    const auto& tri = m.triangles();
    vertexScratch_.resize(tri.size() / 3 * 3 * sizeof(GpuVertex));
    auto* out = reinterpret_cast<GpuVertex*>(vertexScratch_.data());
    std::size_t n = 0;
    for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
        if (tri[t] >= v.size() || tri[t + 1] >= v.size() || tri[t + 2] >= v.size()) continue;  // a broken triangle is left out
        const glm::vec3 a = v[tri[t]], b = v[tri[t + 1]], c = v[tri[t + 2]];
        glm::vec3 normal = glm::cross(b - a, c - a);  // clockwise seen from the front: this points out of it
        const float len = glm::length(normal);
        normal = len > 0.0f ? normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
        // One colour per triangle, as the shading is: the mean of its corners.
        glm::vec4 mean(0.0f);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = tri[t + static_cast<std::size_t>(k)];
            mean += i < col.size() ? col[i] : glm::vec4(1.0f);
        }
        mean /= 3.0f;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = tri[t + static_cast<std::size_t>(k)];
            GpuVertex& gv = out[n++];
            gv.pos[0] = v[i].x;
            gv.pos[1] = v[i].y;
            gv.pos[2] = v[i].z;
            const glm::vec2 tc = i < uv.size() ? uv[i] : glm::vec2(0.0f);
            gv.uv[0] = tc.x;
            gv.uv[1] = tc.y;
            gv.color[0] = toByte(mean.x);
            gv.color[1] = toByte(mean.y);
            gv.color[2] = toByte(mean.z);
            gv.color[3] = toByte(mean.w);
            gv.normal[0] = normal.x;
            gv.normal[1] = normal.y;
            gv.normal[2] = normal.z;
        }
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const std::size_t bytes = n * sizeof(GpuVertex);
    if (bytes > g.vertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertexScratch_.data(), GL_DYNAMIC_DRAW);
        g.vertexBytes = bytes;
    } else if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertexScratch_.data());
    }
    g.vertexCount = static_cast<std::uint32_t>(n);
    g.version = m.version();
}

std::uint32_t GlRenderer::bindTexture(int unit, const Texture* t) {
    if (!t) t = RenderAssets::whiteTexture().get();
    GpuTextureSlot& g = t->gpu();
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    if (g.context != context_) {
        g = {};
        glGenTextures(1, &g.id);
        g.context = context_;
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t->version()) {
        const bool r8 = t->format() == TextureFormat::R8;
#ifdef __EMSCRIPTEN__
        // WebGL2 has no swizzle: one channel goes up as luminance 255 with the value as alpha,
        // which reads as white with the glyph as alpha, as the swizzle below gives.
        const GLenum fmt = r8 ? GL_LUMINANCE_ALPHA : GL_RGBA;
        const GLint internal = r8 ? GL_LUMINANCE_ALPHA : GL_RGBA8;
        constexpr bool bgra = false;
        auto rows = [&](int y0, int count) -> const void* {
            const std::uint8_t* src = t->pixels().data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(t->width()) *
                                                              static_cast<std::size_t>(t->bytesPerPixel());
            if (!r8) return src;
            const std::size_t n = static_cast<std::size_t>(count) * static_cast<std::size_t>(t->width());
            uploadScratch_.resize(n * 2);
            for (std::size_t i = 0; i < n; ++i) {
                uploadScratch_[i * 2] = 255;
                uploadScratch_[i * 2 + 1] = src[i];
            }
            return uploadScratch_.data();
        };
#else
        // Four channels go up in BGRA order (stored so by the driver, unsized RGBA asked for): a software
        // rasteriser's fast span path samples only that layout. The rows are reordered on the way, a strip
        // at a time, so an upload never holds a second copy of a big picture.
        const bool bgra = !r8 && !gles_;
        const GLenum fmt = r8 ? GL_RED : bgra ? GL_BGRA : GL_RGBA;
        const GLint internal = r8 ? GL_R8 : bgra ? GL_RGBA : GL_RGBA8;
        auto rows = [&](int y0, int) -> const void* {
            return t->pixels().data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(t->width()) *
                                            static_cast<std::size_t>(t->bytesPerPixel());
        };
        auto sendRows = [&](int y0, int count) {
            if (!bgra) {
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t->width(), count, fmt, GL_UNSIGNED_BYTE, rows(y0, count));
                return;
            }
            const std::size_t rowBytes = static_cast<std::size_t>(t->width()) * 4;
            const int strip = static_cast<int>(std::max<std::size_t>(1, kUploadStripBytes / rowBytes));
            for (int y = y0; y < y0 + count; y += strip) {
                const int n = std::min(strip, y0 + count - y);
                const auto* src = static_cast<const std::uint8_t*>(rows(y, n));
                uploadScratch_.assign(src, src + static_cast<std::size_t>(n) * rowBytes);
                swapRedBlue(uploadScratch_.data(), uploadScratch_.size());
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, t->width(), n, fmt, GL_UNSIGNED_BYTE, uploadScratch_.data());
            }
        };
#endif
        if (g.width != t->width() || g.height != t->height() || t->fullyDirty() || g.version == 0) {
#ifdef __EMSCRIPTEN__
            glTexImage2D(GL_TEXTURE_2D, 0, internal, t->width(), t->height(), 0, fmt, GL_UNSIGNED_BYTE, rows(0, t->height()));
#else
            glTexImage2D(GL_TEXTURE_2D, 0, internal, t->width(), t->height(), 0, fmt, GL_UNSIGNED_BYTE, bgra ? nullptr : rows(0, t->height()));
            if (bgra) sendRows(0, t->height());
#endif
            if (r8 && !kWebGl) {
                // White with the glyph as alpha (one channel each: OpenGL ES has no four-at-once form).
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
            }
            g.width = t->width();
            g.height = t->height();
        } else if (t->dirtyY1() > t->dirtyY0()) {
            const int y0 = t->dirtyY0(), count = t->dirtyY1() - t->dirtyY0();
#ifdef __EMSCRIPTEN__
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, t->width(), count, fmt, GL_UNSIGNED_BYTE, rows(y0, count));
#else
            sendRows(y0, count);
#endif
        }
        // WebGL2 widens one channel only for the base level; the glyph atlas, the one such picture, has no mipmaps.
        if (t->filter() == TextureFilter::Mipmapped && !(kWebGl && r8))
            uploadMipLevels(t->pixels().data(), t->width(), t->height(), t->bytesPerPixel(), static_cast<unsigned>(internal), fmt,
                            bgra);
        g.version = t->version();
        t->markUploaded();
        t->releasePixels();  // a file's picture: the driver holds it now
    }
    glBindSampler(static_cast<GLuint>(unit), samplers_[t->wrap() == TextureWrap::Repeat ? 0 : 1][static_cast<int>(t->filter())]);
    return g.id;
}

void GlRenderer::setBlend(int mode) {
    if (mode == blend_) return;
    blend_ = mode;
    if (mode == 0) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == 1)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

// The frame

void GlRenderer::render(Engine& engine) {
    collectGarbage();
    GlyphAtlas::get().beginFrame();
    drawFrame(&engine);
    // A browser answers glGetError only after the GPU has finished the frame: the page would wait
    // for it every frame. There the first frame, which builds and uploads most, is checked alone.
    if (!reportedGlError_ && (!kWebGl || !checkedFirstFrame_)) {
        checkedFirstFrame_ = true;
        GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            Log::error("RENDER: GL error " + std::to_string(err) + " during the frame (reported once)");
            reportedGlError_ = true;
        }
    }
}

void GlRenderer::drawFrame(Engine* engine) {
    stats_ = {};
    width_ = std::max(1, Screen::width());
    height_ = std::max(1, Screen::height());
    if (engine) frameScale_ = RenderScale::current();  // a screenshot draws the last frame again at its scale
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    blend_ = -1;

    // Cameras by depth; equal depths keep the order they were enabled in.
    cameras_.assign(RenderWorld::cameras().begin(), RenderWorld::cameras().end());
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth() > cameras_[j]->depth(); --j) std::swap(cameras_[j - 1], cameras_[j]);

    // The 3D pass: the perspective cameras before the first flat one, which draws the HUD's
    // buttons and text over them. At a scale below 1 they draw into the smaller target.
    // A window without depth has them draw there at full scale too (copied over, not stretched).
    std::size_t scaled = 0;
    if ((frameScale_ < 1.0f || !windowHasDepth_) && !scaledRefused_)
        while (scaled < cameras_.size() && !cameras_[scaled]->orthographic()) ++scaled;
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * frameScale_)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * frameScale_)));
    const bool offscreen = scaled > 0 && bindScaledTarget(sw, sh);
    if (!offscreen) {
        scaled = 0;
        if (frameScale_ >= 1.0f) releaseScaledTarget();  // full size again: its memory goes
        if (engine) showPendingFrame();  // before anything draws into the window
    }
    targetW_ = offscreen ? sw : width_;
    targetH_ = offscreen ? sh : height_;
    offscreenPass_ = offscreen;
    if (engine) lastFrameOffscreen_ = offscreen;

    // A first camera that clears the whole target clears it for the frame; otherwise the frame starts black.
    const bool firstClearsAll = !cameras_.empty() && coversScreen(*cameras_[0]) &&
                                (cameras_[0]->clearFlags() == CameraClear::Skybox || cameras_[0]->clearFlags() == CameraClear::SolidColor);
    if (!firstClearsAll) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        if (offscreen && i == scaled) finishScaledPass(engine);  // which makes the screen's draw lists
        renderCamera(*cameras_[i]);
    }
    if (offscreen && scaled == cameras_.size()) finishScaledPass(engine);

    // The screen UI, then the overlay passes (or, for a screenshot, what they drew last), at full size.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    if (!offscreen) listScreen(engine);
    drawScreen(ui_);
    drawScreen(overlay_);
}

void GlRenderer::listScreen(Engine* engine) {
    ui_.clear();
    UiSystem::draw(ui_);
    if (engine) {
        overlay_.clear();
        OverlaySystem::runPass(*engine, &overlay_);
    }
}

void GlRenderer::present() {
    if (overlapFrames_ && swap_ && lastFrameOffscreen_ && shownOnce_) {
        glFlush();  // the rasteriser starts on the window's pixels now, not when the next frame binds its target
        framePending_ = true;
        return;
    }
    showFrame();
}

void GlRenderer::showFrame() {
    framePending_ = false;
    shownOnce_ = true;
    if (swap_) swap_();
}

void GlRenderer::showPendingFrame() {
    if (framePending_) showFrame();
}

void GlRenderer::finishScaledPass(Engine* engine) {
    // The 3D goes to the rasteriser now; the screen's draw lists are made while it works (showing the
    // target waits for it), and only then is it shown.
    glFlush();
    listScreen(engine);
    // The last frame, kept back in the window, is shown now, with this frame's 3D already on its way.
    if (engine) showPendingFrame();
    showScaledTarget();
    targetW_ = width_;
    targetH_ = height_;
    offscreenPass_ = false;
}

bool GlRenderer::bindScaledTarget(int w, int h) {
    if (!scaledFbo_) {
        glGenFramebuffers(1, &scaledFbo_);
        glGenTextures(1, &scaledColor_);
        glGenRenderbuffers(1, &scaledDepth_);
        scaledW_ = scaledH_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo_);
    if (w != scaledW_ || h != scaledH_) {
        // Sized exactly: a clear covers the whole target, and a software rasteriser clears every tile of it.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scaledColor_);
#ifndef __EMSCRIPTEN__
        if (!gles_)  // BGRA, as the pictures are stored on desktop OpenGL
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        else
#endif
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Log::error("RENDER: the driver refuses the scaled 3D target (status " + std::to_string(status) +
                       "); the 3D is drawn at full size");
            scaledRefused_ = true;
            releaseScaledTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        scaledW_ = w;
        scaledH_ = h;
    }
    glViewport(0, 0, w, h);
    return true;
}

void GlRenderer::releaseScaledTarget() {
    if (!scaledFbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &scaledFbo_);
    glDeleteTextures(1, &scaledColor_);
    glDeleteRenderbuffers(1, &scaledDepth_);
    scaledFbo_ = scaledColor_ = scaledDepth_ = 0;
    scaledW_ = scaledH_ = 0;
}

void GlRenderer::showScaledTarget() {
    // A textured quad rather than a blit: OpenGL ES 3.0 (WebGL2) cannot blit into a multisampled
    // window, and a software rasteriser does either at the same cost.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const glm::vec4 white(1.0f);
    const Vertex2D quad[6] = {{{0, 0}, {0, 0}, white}, {{w, 0}, {1, 0}, white}, {{w, h}, {1, 1}, white},
                              {{0, 0}, {0, 0}, white}, {{w, h}, {1, 1}, white}, {{0, h}, {0, 1}, white}};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlend(0);
    glUseProgram(screenCopy_.id());
    glUniform2f(screenCopySize_, w, h);
    glUniform1i(screenCopyTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaledColor_);
    // Clamped; linear when stretched, nearest when the same size (a copy, pixel for pixel).
    const bool sameSize = scaledW_ == width_ && scaledH_ == height_;
    glBindSampler(0, samplers_[1][static_cast<int>(sameSize ? TextureFilter::Point : TextureFilter::Bilinear)]);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    screenCapacity_ = std::max(screenCapacity_, sizeof quad);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    // The cameras still to come share no depth with the scaled scene; one that keeps the depth it finds gets a clean one.
    if (std::any_of(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->orthographic() && c->clearFlags() == CameraClear::Nothing; })) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

bool GlRenderer::coversScreen(const Camera& cam) const {
    const glm::ivec4 r = targetRect(cam);
    return r.x == 0 && r.y == 0 && r.z == targetW_ && r.w == targetH_;
}

glm::ivec4 GlRenderer::targetRect(const Camera& cam) const {
    const glm::vec4 r = cam.pixelRect();
    const float sx = static_cast<float>(targetW_) / static_cast<float>(width_), sy = static_cast<float>(targetH_) / static_cast<float>(height_);
    if (targetW_ == width_ && targetH_ == height_)
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.z)),
                static_cast<int>(std::lround(r.w))};
    // Edges are scaled, not sizes, so cameras that share an edge still meet.
    const int x0 = static_cast<int>(std::lround(r.x * sx)), y0 = static_cast<int>(std::lround(r.y * sy));
    const int x1 = static_cast<int>(std::lround((r.x + r.z) * sx)), y1 = static_cast<int>(std::lround((r.y + r.w) * sy));
    return {x0, y0, x1 - x0, y1 - y0};
}

void GlRenderer::renderCamera(Camera& cam) {
    const glm::ivec4 r = targetRect(cam);
    const GLint x = r.x, y = r.y;
    const GLsizei vw = r.z, vh = r.w;
    if (vw <= 0 || vh <= 0) return;
    ++stats_.cameras;
    glViewport(x, y, vw, vh);
    // Clearing the whole screen is a memset for a software rasteriser; a scissored one is drawn pixel by pixel.
    if (coversScreen(cam)) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glScissor(x, y, vw, vh);
        glEnable(GL_SCISSOR_TEST);
    }
    const glm::mat4 viewProj = cam.viewProjection();
    // Fog belongs to the world seen in perspective; flat GUI cameras stay clear.
    const FogSettings& fog = RenderSettings::fog();
    unsigned fogVariant = 0;
    if (fog.enabled && !cam.orthographic())
        fogVariant = fog.mode == FogMode::Linear ? kFogLinear : fog.mode == FogMode::Exponential ? kFogExp : kFogExp2;
    gather(cam, viewProj, fogVariant);

    const Color& bg = cam.backgroundColor();
    const MaterialPtr& sky = RenderSettings::skybox();
    const bool skyCovers = cam.clearFlags() == CameraClear::Skybox && sky && sky->shader().program == ShaderProgram::Sky;
    // A camera that clears and then writes no depth (the GUI camera's see-through buttons) would only
    // ever test against the cleared value, which everything passes: no depth clear, no depth test.
    // That saves a full-screen pass over the depth buffer.
    const bool usesDepth = cam.clearFlags() == CameraClear::Nothing || skyCovers ||
                           std::any_of(items_.begin(), items_.end(), [](const DrawItem& it) { return it.shader->depthWrite && !it.text; });
    const GLbitfield depthBit = usesDepth ? GL_DEPTH_BUFFER_BIT : 0;
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags()) {
        case CameraClear::Skybox:
            if (skyCovers) {  // the sky fills every pixel the meshes leave
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            [[fallthrough]];
        case CameraClear::SolidColor:
            glClearColor(bg.x, bg.y, bg.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | depthBit);
            break;
        case CameraClear::DepthOnly:
            if (depthBit) glClear(depthBit);
            break;
        case CameraClear::Nothing: break;
    }
    if (usesDepth) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // triangles are clockwise seen from their front

    // Opaque first, sorted to batch; then the sky behind them (what they cover is never shaded).
    std::size_t opaque = 0;
    while (opaque < items_.size() && !items_[opaque].shader->transparent() && !items_[opaque].text) ++opaque;
    drawItems(0, opaque, false, cam, viewProj);
    // Into the offscreen target, the opaque meshes go to the rasteriser while the rest is sent.
    if (offscreenPass_) glFlush();
    if (cam.clearFlags() == CameraClear::Skybox) drawSky(cam);
    drawItems(opaque, items_.size() - opaque, true, cam, viewProj);
    drawParticles(cam, viewProj);
    drawHalos(cam, viewProj);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// A filled rectangle seen from above (a plane or box that is only moved and scaled, opaque, writing depth)
// hides every direction that meets it. With the camera inside its outline, at distance d from the nearest
// edge and h above it, every direction lower than atan(h / d) below the horizon does.
void GlRenderer::noteFloor(const Camera& cam, const DrawItem& it, const Bounds& b) {
    if (cam.orthographic() || it.text || it.shader->transparent() || it.shader->blend != BlendMode::Opaque || !it.shader->depthWrite)
        return;
    if (it.mesh->name() != "plane" && it.mesh->name() != "box") return;
    const glm::mat4& m = *it.model;
    constexpr float kSlack = 1e-4f;  // rounding left in an unrotated matrix
    const float sx = m[0][0], sy = m[1][1], sz = m[2][2];
    if (sx <= 0.0f || sy <= 0.0f || sz <= 0.0f) return;
    if (std::abs(m[0][1]) + std::abs(m[0][2]) > kSlack * sx || std::abs(m[1][0]) + std::abs(m[1][2]) > kSlack * sy ||
        std::abs(m[2][0]) + std::abs(m[2][1]) > kSlack * sz)
        return;
    floorCover_ = std::max(floorCover_, floorCoverElevation(cam.transform().position(), b, cam.nearClip(), cam.farClip()));
}

float GlRenderer::floorCoverElevation(const glm::vec3& eye, const Bounds& floor, float nearClip, float farClip) {
    constexpr float kNone = -2.0f;  // below the nadir: nothing covered
    const glm::vec3 lo = floor.min(), hi = floor.max();
    float d = std::min({eye.x - lo.x, hi.x - eye.x, eye.z - lo.z, hi.z - eye.z});
    const float h = eye.y - hi.y;
    // Closer than the near plane the floor is clipped away (twice the distance: the frustum's corners
    // reach less far along the view); beyond the far plane too.
    if (d <= 0.0f || h <= 2.0f * nearClip || h >= farClip) return kNone;
    d = std::min(d, std::sqrt(farClip * farClip - h * h));
    return -std::atan2(h, d);
}

int GlRenderer::skyBandsCovered(float cover) {
    int n = 0;
    while (n < kSkyRingsBelow && skyElevation(n + 1) <= cover) ++n;
    return n;
}

void GlRenderer::gather(Camera& cam, const glm::mat4& viewProj, unsigned fogVariant) {
    items_.clear();
    floorCover_ = -2.0f;  // below the nadir: nothing known to be covered
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    const glm::vec3 camPos = cam.transform().position(), camFwd = cam.transform().forward();
    static const ShaderInfo* textShader = Shaders::find("Unlit/Transparent");
    // Far meshes by apparent size: a narrower view brings things closer.
    const bool farMeshes = !cam.orthographic();
    const float farFrom = kFarMeshDistance * kFarMeshTanHalfFov / std::max(std::tan(glm::radians(cam.fieldOfView()) * 0.5f), 1e-3f);
    for (Renderer* r : RenderWorld::renderers()) {
        if (!cam.seesLayer(r->gameObject().layer())) continue;
        DrawItem it{};
        if (r->renderKind() == RenderKind::Mesh) {
            const Mesh* mesh = static_cast<MeshRenderer*>(r)->mesh();
            if (!mesh || mesh->triangles().empty()) continue;
            it.mesh = mesh;
            it.material = r->sharedMaterial().get();
            it.shader = &it.material->shader();
        } else if (r->renderKind() == RenderKind::Text) {
            auto* t = static_cast<TextMesh*>(r);
            const Mesh& mesh = t->mesh();
            if (mesh.triangles().empty()) continue;
            it.mesh = &mesh;
            it.material = r->sharedMaterial().get();
            it.shader = textShader;
            it.color = t->color();
            it.text = true;
        } else {
            continue;  // particles are drawn on their own
        }
        if (it.shader->program == ShaderProgram::Sky) continue;  // a sky material on a mesh has nothing to draw
        const Bounds b = r->bounds();
        if (!visible(planes, b)) {
            ++stats_.culled;
            continue;
        }
        it.model = &r->transform().localToWorld();
        it.distance = glm::dot(b.center - camPos, camFwd);
        if (const Mesh* far = it.mesh->farVersion(); far && farMeshes) {
            // All of it must be that far: a long mesh close at one end keeps its full shape.
            const glm::vec3& e = b.extents;
            const float nearest = it.distance - (std::abs(camFwd.x) * e.x + std::abs(camFwd.y) * e.y + std::abs(camFwd.z) * e.z);
            // And small there: a big shape far away still fills a good part of the view.
            if (nearest > farFrom && 2.0f * std::max({e.x, e.y, e.z}) < nearest * kFarMeshMaxSize) it.mesh = far;
        }
        it.variant = variantOf(*it.material, *it.shader, fogVariant, it.text);
        const glm::vec3 size = b.size();
        it.big = std::max({size.x, size.y, size.z}) > kBigExtent;
        it.top = b.max().y;
        if (it.big) noteFloor(cam, it, b);
        items_.push_back(it);
    }
    // Opaque by program, variant, material and mesh (runs of equal pairs become one instanced
    // draw); transparent and text after them, far to near.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool ta = a.shader->transparent() || a.text, tb = b.shader->transparent() || b.text;
        if (ta != tb) return tb;
        if (ta) return a.distance > b.distance;
        if (a.big != b.big) return b.big;
        // Of the large pieces, the higher first: the road before the ground it lies on, so the ground under it is never shaded.
        if (a.big && a.top != b.top) return a.top > b.top;
        const int pa = programIndex(*a.shader), pb = programIndex(*b.shader);
        if (pa != pb) return pa < pb;
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;  // near first inside a batch: what is hidden behind is not shaded
    });
    // One instance stream for the whole camera.
    instances_.clear();
    for (const DrawItem& it : items_) instances_.push_back(*it.model);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = instances_.size() * sizeof(glm::mat4);
    instanceCapacity_ = std::max({instanceCapacity_, bytes, kReservedInstances * sizeof(glm::mat4)});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // a fresh store: no wait on the last frame
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void GlRenderer::setSceneUniforms(const MeshProgram& p, Camera& cam, const glm::mat4& viewProj) {
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    const glm::vec3 pos = cam.transform().position(), fwd = cam.transform().forward();
    glUniform3f(p.camPos, pos.x, pos.y, pos.z);
    glUniform3f(p.camFwd, fwd.x, fwd.y, fwd.z);
    const FogSettings& fog = RenderSettings::fog();
    glUniform4f(p.fog, fog.start, fog.end, 1.0f / std::max(fog.end - fog.start, 1e-4f), fog.density);
    glUniform3f(p.fogColor, fog.color.x, fog.color.y, fog.color.z);
    if (p.lightDir >= 0) {
        Light* light = Light::main();
        glm::vec3 dir = light ? light->transform().forward() : glm::vec3(0.0f, -1.0f, 0.0f);
        glm::vec3 col = light ? glm::vec3(light->color()) * light->intensity() : glm::vec3(0.0f);
        glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
        glUniform3f(p.lightColor, col.x, col.y, col.z);
        const Color& a = RenderSettings::ambientLight();
        glUniform3f(p.ambient, a.x, a.y, a.z);
    }
}

void GlRenderer::setMaterial(const MeshProgram& p, const Material& m, const glm::vec4* colorOverride, const Texture* texOverride) {
    const glm::vec4 c = colorOverride ? *colorOverride : m.color();
    glUniform4f(p.color, c.x, c.y, c.z, c.w);
    if (p.emission >= 0) {
        const glm::vec4 e = m.color("_Emission");
        glUniform4f(p.emission, e.x, e.y, e.z, e.w);
    }
    if (p.specColor >= 0) {
        const glm::vec4 s = m.color("_SpecColor");
        glUniform4f(p.specColor, s.x, s.y, s.z, s.w);
        glUniform1f(p.shininess, m.getFloat("_Shininess"));
    }
    if (p.subColor >= 0) {
        const glm::vec4 s = m.color("_SubColor");
        glUniform4f(p.subColor, s.x, s.y, s.z, s.w);
    }
    const glm::vec4 st = m.textureScaleOffset("_MainTex"), st2 = m.textureScaleOffset("_SubTex");
    glUniform4f(p.mainST, st.x, st.y, st.z, st.w);
    if (p.subST >= 0) glUniform4f(p.subST, st2.x, st2.y, st2.z, st2.w);
    if (p.mainTex >= 0) bindTexture(0, texOverride ? texOverride : m.mainTexture().get());
    if (p.subTex >= 0) bindTexture(1, m.texture("_SubTex").get());
}

void GlRenderer::drawItems(std::size_t first, std::size_t count, bool transparent, Camera& cam, const glm::mat4& viewProj) {
    const MeshProgram* current = nullptr;
    const Material* currentMat = nullptr;
    bool culling = true;
    const Texture* atlas = GlyphAtlas::get().texture().get();
    std::size_t i = first;
    const std::size_t end = first + count;
    while (i < end) {
        const DrawItem& it = items_[i];
        // A run of the same mesh, material and variant is one instanced draw (transparent ones draw singly, in order).
        std::size_t run = 1;
        if (!transparent)
            while (i + run < end && items_[i + run].mesh == it.mesh && items_[i + run].material == it.material &&
                   items_[i + run].variant == it.variant)
                ++run;
        const MeshProgram* p = meshProgram(programIndex(*it.shader), it.variant);
        if (!p) {
            i += run;
            continue;
        }
        if (p != current) {
            setSceneUniforms(*p, cam, viewProj);
            current = p;
            currentMat = nullptr;
        }
        if (it.text) {
            setMaterial(*p, *it.material, &it.color, atlas);
            currentMat = nullptr;
        } else if (it.material != currentMat) {
            setMaterial(*p, *it.material, nullptr, nullptr);
            currentMat = it.material;
        }
        setBlend(it.shader->blend == BlendMode::Opaque ? 0 : it.shader->blend == BlendMode::Alpha ? 1 : 2);
        glDepthMask(it.shader->depthWrite && !it.text ? GL_TRUE : GL_FALSE);
        if (it.text == culling) {  // 3D text shows from both sides
            culling = !it.text;
            if (culling) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        uploadMesh(*it.mesh);
        const GpuMeshSlot& g = it.mesh->gpu();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const std::size_t base = i * sizeof(glm::mat4);
        for (GLuint a = 0; a < 4; ++a)
            glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), reinterpret_cast<void*>(base + a * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(g.vertexCount), static_cast<GLsizei>(run));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(run);
        stats_.triangles += static_cast<long>(g.vertexCount / 3) * static_cast<long>(run);
        i += run;
    }
    if (!culling) glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlRenderer::drawSky(Camera& cam) {
    const MaterialPtr& sky = RenderSettings::skybox();
    if (!sky || sky->shader().program != ShaderProgram::Sky) return;  // the background colour shows
    bakeSky(sky);
    setBlend(0);
    glDepthMask(GL_FALSE);
    // Seen from inside, the dome's faces are clockwise in front of the camera; the half behind it
    // is culled before any of it is set up for rasterising.
    glEnable(GL_CULL_FACE);
    glUseProgram(sky_.id());
    const glm::mat4 viewRot = glm::mat4(glm::mat3(cam.viewMatrix()));
    // Directions are scaled to sit between the clip planes; the shader moves them onto the far one.
    const float radius = (cam.nearClip() + cam.farClip()) * 0.5f;
    const glm::mat4 m = cam.projectionMatrix() * viewRot * glm::scale(glm::mat4(1.0f), glm::vec3(radius));
    glUniformMatrix4fv(skyViewRotProj_, 1, GL_FALSE, &m[0][0]);
    // Bands wholly under the floors' cover are not drawn (the index list starts at the nadir, a band at a time).
    const int first = skyBandsCovered(floorCover_) * kSkySegments * 6;
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndices_ - first, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint16_t)));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawSprites(const std::vector<SpriteInstance>& sprites, const Texture* texture, const glm::vec4& color, bool additive,
                             Camera& cam, const glm::mat4& viewProj) {
    if (sprites.empty()) return;
    glUseProgram(sprite_.id());
    glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    glUniform3f(spriteRight_, right.x, right.y, right.z);
    glUniform3f(spriteUp_, up.x, up.y, up.z);
    glUniform4f(spriteColor_, color.x, color.y, color.z, color.w);
    glUniform1i(spriteTex_, 0);
    bindTexture(0, texture);
    setBlend(additive ? 2 : 1);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteInstanceVbo_);
    const std::size_t bytes = sprites.size() * sizeof(SpriteInstance);
    spriteCapacity_ = std::max({spriteCapacity_, bytes, kReservedInstances * sizeof(SpriteInstance)});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sprites.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(sprites.size());
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlRenderer::drawParticles(Camera& cam, const glm::mat4& viewProj) {
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    for (Renderer* r : RenderWorld::renderers()) {
        if (r->renderKind() != RenderKind::Particles || !cam.seesLayer(r->gameObject().layer())) continue;
        auto* ps = static_cast<ParticleSystem*>(r);
        if (ps->particles().empty() || !visible(planes, ps->bounds())) continue;
        sprites_.clear();
        const glm::mat4& m = ps->transform().localToWorld();
        for (const Particle& p : ps->particles()) {
            glm::vec3 pos = ps->worldSpace() ? p.position : glm::vec3(m * glm::vec4(p.position, 1.0f));
            sprites_.push_back({glm::vec4(pos, ps->sizeAt(p)), ps->colorAt(p)});
        }
        const Material& mat = *ps->sharedMaterial();
        drawSprites(sprites_, mat.mainTexture().get(), mat.color(), mat.shader().blend == BlendMode::Additive, cam, viewProj);
    }
}

void GlRenderer::drawHalos(Camera& cam, const glm::mat4& viewProj) {
    const float strength = RenderSettings::haloStrength();
    if (RenderWorld::halos().empty() || strength <= 0.0f) return;
    sprites_.clear();
    for (Halo* h : RenderWorld::halos()) {
        if (!cam.seesLayer(h->gameObject().layer())) continue;
        glm::vec4 c = h->color();
        c.w *= strength;
        sprites_.push_back({glm::vec4(h->transform().position(), h->size()), c});
    }
    drawSprites(sprites_, RenderAssets::softDotTexture().get(), glm::vec4(1.0f), true, cam, viewProj);
}

void GlRenderer::drawScreen(const DrawList2D& list) {
    if (list.commands().empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlend(1);
    glUseProgram(screenPlain_.id());
    glUniform2f(screenPlainSize_, static_cast<float>(width_), static_cast<float>(height_));
    glUseProgram(screen_.id());
    glUniform2f(screenSize_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(screenTex_, 0);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
    const std::size_t bytes = list.vertices().size() * sizeof(Vertex2D);
    screenCapacity_ = std::max(screenCapacity_, bytes * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.vertices().data());
    const Texture* bound = reinterpret_cast<const Texture*>(1);  // nothing bound yet
    bool plain = false;
    for (const DrawCmd2D& c : list.commands()) {
        // Plain colours (panels, bars) skip the texture lookup, which a software rasteriser pays for on every pixel.
        if ((c.texture == nullptr) != plain) {
            plain = !plain;
            glUseProgram(plain ? screenPlain_.id() : screen_.id());
        }
        if (!plain && c.texture != bound) {
            bindTexture(0, c.texture);
            bound = c.texture;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Screenshots

bool GlRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // Once shown, a frame's picture in the back buffer is gone: draw it again (no overlay pass, no
    // simulation: the same picture) and read that before anything else does.
    const Stats kept = stats_;
    drawFrame(nullptr);
    stats_ = kept;
    width = width_;
    height = height_;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (!gles_) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // blending leaves alpha below one; a screenshot is opaque
    return true;
}

bool GlRenderer::saveScreenshot(const std::string& file) {
    int w = 0, h = 0;
    readFrame(readback_, w, h);
    std::string error;
    if (!PngFile::write(file, w, h, readback_.data(), true, error)) {
        Log::error("RENDER: [" + file + "] screenshot failed: " + error);
        return false;
    }
    Log::info("RENDER: [" + file + "] screenshot saved (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace gr
