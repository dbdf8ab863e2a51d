#pragma once
// The OpenGL renderer. Each frame: the cameras from low to high depth (opaque
// meshes batched by shader, material and mesh and drawn instanced, then the
// sky behind them, transparent meshes back to front, particles and glows),
// then the UI canvases, then the immediate-mode overlay. Below a render scale
// of 1 (RenderScale) the perspective cameras that come before the first flat
// one (the HUD's button camera) draw into an offscreen target of that share of
// the window, which is then stretched over the window with linear filtering;
// the flat cameras, the UI and the overlay draw at the window's full size. A screenshot draws
// the last frame again into the back buffer (with the overlay as it was drawn,
// not a new pass) and reads it, so it can be taken between frames.
// Needs a current GL 3.3 core (or GLES 3.0) context with a depth buffer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Systems.h"
#include "platform/render/Bounds.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/ui/DrawList2D.h"

namespace gr {

class Camera;
class Material;
class Mesh;
class Texture;
struct ShaderInfo;

class GlRenderer final : public IRenderSystem {
public:
    static constexpr std::size_t kReservedDrawItems = 2048;  // renderers seen by one camera before the list grows
    static constexpr std::size_t kReservedInstances = 4096;
    static constexpr int kSkySegments = 96;       // around the horizon: about 11 pixels of a 1024-wide sky picture each
    static constexpr int kSkyRingsAbove = 24;     // horizon to zenith, where the clouds are
    static constexpr int kSkyRingsBelow = 6;      // below the horizon the sky only fades into the ground colour; thin bands near it
    static float skyElevation(int ring);          // radians, ring 0 at the nadir
    // The elevation (radians, negative) below which every view direction from `eye` meets the top of an
    // unrotated filled rectangle with these bounds, inside the clip range; -2 when none is known to.
    static float floorCoverElevation(const glm::vec3& eye, const Bounds& floor, float nearClip, float farClip);
    // How many sky bands, from the nadir up, lie wholly below `cover`.
    static int skyBandsCovered(float cover);
    static constexpr float kFarMeshDistance = 70.0f;   // beyond it (60-degree view) a tree is under 45 pixels tall: its coarse version shows
    static constexpr float kFarMeshTanHalfFov = 0.57735f;  // tan(30 degrees), the view that distance is for
    static constexpr float kFarMeshMaxSize = 0.15f;  // size over distance: wider than about 9 degrees keeps the full mesh
    static constexpr float kBigExtent = 50.0f;    // meshes larger than this (ground, road) draw after the rest: hidden parts are never shaded

    // Variants of the mesh shaders, compiled when first needed.
    enum Variant : unsigned { kTextured = 1, kSpecular = 2, kFogLinear = 4, kFogExp = 8, kFogExp2 = 16, kVariantCount = 32 };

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

    // Showing frames. What shows the window's back buffer (the backend's swap).
    void setSwap(std::function<void()> swap) { swap_ = std::move(swap); }
    // The frame just drawn. A frame whose 3D went through the offscreen target is shown by the next
    // frame, once that one's 3D has gone to the rasteriser: a software rasteriser then draws this
    // frame's pixels while the game updates and describes the next one, as a GPU would. Any other
    // frame (and the very first) is shown at once.
    void present();
    // On where the window has no depth buffer of its own; off in a browser (the page shows the canvas
    // when the frame's step returns). Off, every frame is shown at once.
    void setOverlapFrames(bool on) { overlapFrames_ = on; }

    // The last frame drawn again and read back: RGBA rows from the bottom, fully opaque.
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
        unsigned variant;
        bool text;
        bool big;
        float top;  // highest point, for the order of large pieces
    };
    struct SpriteInstance {
        glm::vec4 posSize;
        glm::vec4 color;
    };

    GlRenderer() = default;
    bool init(std::string& error);
    MeshProgram* meshProgram(int kind, unsigned variant);
    void buildSky();
    void bakeSky(const std::shared_ptr<Material>& sky);
    void collectGarbage();

    void drawFrame(Engine* engine);  // null engine: draw the kept overlay instead of running a pass
    void renderCamera(Camera& camera);
    bool coversScreen(const Camera& camera) const;  // of the target being drawn
    glm::ivec4 targetRect(const Camera& camera) const;  // the camera's rectangle in the target's pixels
    // The offscreen target of the scaled 3D pass at this size, bound; false when the driver refuses it.
    bool bindScaledTarget(int width, int height);
    void releaseScaledTarget();
    void showScaledTarget();  // stretches (or copies) it over the window
    void finishScaledPass(Engine* engine);  // after the last camera drawing into it
    void listScreen(Engine* engine);        // the UI's and the overlay's draw lists for this frame
    void showFrame();                        // swaps now
    void showPendingFrame();                 // the frame kept back by present(), if one is
    void gather(Camera& camera, const glm::mat4& viewProj, unsigned fogVariant);
    void drawItems(std::size_t first, std::size_t count, bool transparent, Camera& camera, const glm::mat4& viewProj);
    void drawSky(Camera& camera);
    void noteFloor(const Camera& camera, const DrawItem& item, const Bounds& bounds);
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
    std::array<std::unique_ptr<MeshProgram>, 3 * kVariantCount> meshPrograms_{};
    bool reportedProgramError_ = false;
    GlProgram sprite_, sky_, screen_, screenPlain_, screenCopy_;
    int skyViewRotProj_ = -1;
    int spriteViewProj_ = -1, spriteRight_ = -1, spriteUp_ = -1, spriteTex_ = -1, spriteColor_ = -1;
    int screenSize_ = -1, screenTex_ = -1, screenPlainSize_ = -1, screenCopySize_ = -1, screenCopyTex_ = -1;

    std::uint32_t samplers_[2][3] = {};  // [wrap][filter]
    std::uint32_t instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::uint32_t spriteVao_ = 0, spriteQuadVbo_ = 0, spriteInstanceVbo_ = 0;
    std::size_t spriteCapacity_ = 0;
    std::uint32_t skyVao_ = 0, skyVbo_ = 0, skyEbo_ = 0;
    int skyIndices_ = 0;
    // Directions lower than this (radians below the horizon, negative) meet a floor in this camera's view:
    // the sky bands under it are not drawn, as everything there would only fail the depth test.
    float floorCover_ = -2.0f;
    std::vector<float> skyVertexData_;  // direction and colour of each vertex
    // What the sky colours were baked from, held so that no other material or picture can take its address.
    std::shared_ptr<const Material> bakedSky_;
    std::shared_ptr<const Texture> bakedSkyTexture_;
    std::uint64_t bakedSkyVersion_ = 0;
    glm::vec4 bakedSkyColors_[4]{};
    std::uint32_t screenVao_ = 0, screenVbo_ = 0;
    std::size_t screenCapacity_ = 0;
    int width_ = 0, height_ = 0;    // the window's drawable
    int targetW_ = 0, targetH_ = 0;  // what the cameras draw into now: the window, or the scaled target
    bool offscreenPass_ = false;     // the cameras draw into the scaled target now
    float frameScale_ = 1.0f;        // the scale of the frame last drawn (a screenshot draws it again alike)
    std::uint32_t scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
    int scaledW_ = 0, scaledH_ = 0;
    bool scaledRefused_ = false;     // the driver would not make the target: everything draws at full size
    // A window without a depth buffer (the desktop's) has the 3D drawn into the offscreen target at every
    // scale: what is drawn over it afterwards (the stretched or copied 3D, the flat cameras, the UI) then
    // writes a colour buffer alone, which a software rasteriser fills through its fast span path.
    bool windowHasDepth_ = true;
    int blend_ = -1;
    std::function<void()> swap_;
    bool overlapFrames_ = false;  // decided in init
    bool lastFrameOffscreen_ = false;  // the last frame's 3D went through the target
    bool framePending_ = false;   // drawn, in the back buffer, not yet shown: nothing may draw into the window
    bool shownOnce_ = false;

    std::vector<DrawItem> items_;
    std::vector<glm::mat4> instances_;
    std::vector<SpriteInstance> sprites_;
    std::vector<std::uint8_t> vertexScratch_;
    std::vector<Camera*> cameras_;
    DrawList2D ui_, overlay_;
    std::vector<std::uint8_t> readback_;
    std::vector<std::uint8_t> uploadScratch_;  // rows reordered for upload (BGRA; WebGL2: one channel widened)
    Stats stats_;
    bool reportedGlError_ = false;
    bool checkedFirstFrame_ = false;  // WebGL2: only the first frame's errors are asked for
};

}  // namespace gr
