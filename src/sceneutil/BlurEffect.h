#pragma once
// Surrounds the sprite on the same object with copies of itself, each larger
// and fainter than the one before (opacities 0.7, 0.6, 0.5 ... and scales
// 1.1, 1.2, 1.3 ... for the default three), standing 0.5 units further back
// along the sprite's own z axis each. While the blur is shown (enabled) the
// copies follow the sprite's event and frame and pulse: their colour fades
// in over 1/Speed seconds, then out, then in again.
//
// The copies are made once, on the first frame; they draw with their own
// material on the shader "2D/UnlitAlpha Opacity" (the sprite's texture with
// the material colour's alpha as opacity), so the sprite's own material is
// never changed.

#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Animation2D;

class BlurEffect : public Component {
public:
    static constexpr int kMaxClones = 16;  // copies beyond this add cost and no visible blur
    static constexpr const char* kShader = "2D/UnlitAlpha Opacity";

    int BackgroundClones = 3;
    float Speed = 3.0f;

    bool IsFadeIn() const { return currentStart == &startColors; }

    void PrepareClones();
    void ResetBlur();
    void ShowBlur();
    void HideBlur();
    void DestroyBlur();
    void SetVisible(bool isVisible);  // ShowBlur or HideBlur

    // The copies (null where one has been destroyed).
    Animation2D* clone(std::size_t i) const;
    std::size_t cloneCount() const { return clones.size(); }
    const std::vector<glm::vec4>& StartColors() const { return startColors; }
    const std::vector<glm::vec4>& EndColors() const { return endColors; }
    float Elapsed() const { return elapsed; }

    void onFirstFrame() override;
    void onUpdate() override;

private:
    void setCloneColors(const std::vector<glm::vec4>& colors);

    ComponentRef<Animation2D> SourceAnimation2D;
    std::vector<ComponentRef<Animation2D>> clones;
    std::vector<glm::vec4> startColors;
    std::vector<glm::vec4> endColors;
    const std::vector<glm::vec4>* currentStart = &endColors;
    const std::vector<glm::vec4>* currentEnd = &startColors;
    float elapsed = 0.0f;
    bool prepared_ = false;
};

}  // namespace gr
