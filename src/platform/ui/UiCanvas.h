#pragma once
// The root of a screen UI. Its descendants are laid out in canvas units of a
// reference resolution (1920 x 1080 by default), scaled to the window so the
// layout keeps its proportions: the scale blends between fitting the width and
// fitting the height by `match` (0 width, 1 height, 0.5 between, in log space).
// Canvases draw after the 3D scene, from low to high sortOrder.

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiSystem.h"  // UiNode: a vector member needs the whole type

namespace gr {

class TypeRegistry;

class UiCanvas : public Component {
public:
    static constexpr float kMinReference = 1.0f;

    static void registerType(TypeRegistry& registry);

    const glm::vec2& referenceResolution() const { return reference_; }
    float match() const { return match_; }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int s) { sortOrder_ = s; }

    // Screen pixels per canvas unit for a screen of that size.
    float scaleFactor(float screenWidth, float screenHeight) const;

    // The laid-out elements of the last layout, in drawing order (kept to reuse the storage).
    std::vector<UiNode>& nodes() { return nodes_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    glm::vec2 reference_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    int sortOrder_ = 0;
    std::vector<UiNode> nodes_;
};

}  // namespace gr
