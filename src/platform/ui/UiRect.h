#pragma once
// Where a UI element sits within its parent, in canvas units. The element's
// pivot is placed at the parent's anchor point moved by the object's local
// position (Transform::localPosition x, y: what the UI tween service moves);
// local scale scales the element and its children. Objects without a UiRect
// are plain groups: they take their parent's size and pass it on.
// Fields: size [w, h], anchor [x, y] and pivot [x, y] in 0..1 of the parent and
// of the element (0.5 is the centre), stretch (fill the parent).

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class UiRect : public Component {
public:
    static void registerType(TypeRegistry& registry);

    const glm::vec2& size() const { return size_; }
    void setSize(const glm::vec2& s) { size_ = s; }
    const glm::vec2& anchor() const { return anchor_; }
    void setAnchor(const glm::vec2& a) { anchor_ = a; }
    const glm::vec2& pivot() const { return pivot_; }
    void setPivot(const glm::vec2& p) { pivot_ = p; }
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }

private:
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 anchor_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    bool stretch_ = false;
};

}  // namespace gr
