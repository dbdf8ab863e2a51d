#pragma once
// The OpenGL renderer. Each frame: the cameras from low to high depth (sky,
// opaque meshes batched by material and mesh and drawn instanced, then
// transparent ones back to front, particles and glows), then the UI canvases,
// then the immediate-mode overlay. The picture is drawn into an offscreen
// target and copied to the window, so the last frame can be saved as a PNG at
// any time (the script's screenshot command runs between frames).
// Needs a current GL 3.3 core (or GLES 3.0) context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Systems.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/ui/DrawList2D.h"

namespace gr {

class Camera;
class Material;
class Mesh;
class Texture;
struct ShaderInfo;

class GlRenderer final : public IRenderSystem {
public:
    static constexpr std::size_t kReservedDrawItems = 2048;   // renderers seen by one camera before the list grows
    static constexpr std::size_t kReservedInstances = 4096;

    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int instances = 0;
        int culled = 0;
        long triangles = 0;
    };

    // Null with a reason when the context cannot run the renderer.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    void render(Engine& engine) override;

    // The last rendered frame: RGBA rows from the bottom, fully opaque.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& file);
    const Stats& stats() const { return stats_; }

private:
    struct MeshProgram {
        GlProgram program;
        int viewProj = -1, camPos = -1, camFwd = -1, mainST = -1, subST = -1, mainTex = -1, subTex = -1;
        int color = -1, specColor = -1, emission = -1, subColor = -1, shininess = -1;
        int lightDir = -1, lightColor = -1, ambient = -1, fog = -1, fogColor = -1;
    };
    struct DrawItem {
        const Mesh* mesh;
        const Material* material;
        const ShaderInfo* shader;
        const glm::mat4* model;
        glm::vec4 color;     // the text colour for 3D text; unused otherwise
        float distance;
        bool text;
    };
    struct SpriteInstance {
        glm::vec4 posSize;
        glm::vec4 color;
    };

    GlRenderer() = default;
    bool init(std::string& error);
    bool buildMeshProgram(MeshProgram& p, const char* name, const char* fragment, std::string& error);
    void collectGarbage();
    void ensureTarget(int width, int height);

    void renderCamera(Camera& camera);
    void gather(Camera& camera, const glm::mat4& viewProj);
    void drawItems(std::size_t first, std::size_t count, bool transparent, Camera& camera, const glm::mat4& viewProj);
    void drawSky(Camera& camera, const glm::mat4& viewProj);
    void drawSprites(const std::vector<SpriteInstance>& sprites, const Texture* texture, const glm::vec4& color, bool additive,
                     Camera& camera, const glm::mat4& viewProj);
    void drawParticles(Camera& camera, const glm::mat4& viewProj);
    void drawHalos(Camera& camera, const glm::mat4& viewProj);
    void drawScreen(const DrawList2D& list);

    void uploadMesh(const Mesh& mesh);
    std::uint32_t bindTexture(int unit, const Texture* texture);
    void setBlend(int mode);  // 0 opaque, 1 alpha, 2 additive
    void setMaterial(const MeshProgram& p, const Material& m, const glm::vec4* colorOverride, const Texture* textureOverride);
    void setSceneUniforms(const MeshProgram& p, Camera& camera, const glm::mat4& viewProj);

    bool gles_ = false;
    std::uint32_t context_ = 0;
    MeshProgram lit_, unlit_, multi_;
    GlProgram sprite_, sky_, screen_;
    int spriteViewProj_ = -1, spriteRight_ = -1, spriteUp_ = -1, spriteTex_ = -1, spriteColor_ = -1;
    int skyInvViewProj_ = -1, skyCamPos_ = -1, skyMode_ = -1, skyColor_ = -1, skyHorizon_ = -1, skyGround_ = -1, skyTint_ = -1,
        skyTex_ = -1;
    int screenSize_ = -1, screenTex_ = -1;

    std::uint32_t samplers_[2][3] = {};  // [wrap][filter]
    std::uint32_t instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::uint32_t spriteVao_ = 0, spriteQuadVbo_ = 0, spriteInstanceVbo_ = 0;
    std::size_t spriteCapacity_ = 0;
    std::uint32_t skyVao_ = 0;
    std::uint32_t screenVao_ = 0, screenVbo_ = 0;
    std::size_t screenCapacity_ = 0;
    std::uint32_t fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int targetW_ = 0, targetH_ = 0;
    int blend_ = -1;

    std::vector<DrawItem> items_;
    std::vector<glm::mat4> instances_;
    std::vector<SpriteInstance> sprites_;
    std::vector<std::uint8_t> vertexScratch_;
    std::vector<Camera*> cameras_;
    DrawList2D ui_, overlay_;
    std::vector<std::uint8_t> readback_;
    Stats stats_;
    bool reportedGlError_ = false;
};

}  // namespace gr
