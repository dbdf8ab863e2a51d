#pragma once
// Keeps a flat screen object a fixed distance from the left or right edge of
// an orthographic camera's view, whatever the window's shape: an orthographic
// camera keeps its height, so its width follows the aspect ratio, and a
// button placed for a wide screen would fall off a narrow one.
// Fields: camera (the orthographic camera that sees the object, a sibling or
// the parent's child), fromRight (distance of the object's centre from the
// right edge, in the camera's units; negative: from the left edge).

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Camera.h"

namespace gr {

class TypeRegistry;

class EdgeAnchor : public Component {
public:
    static void registerType(TypeRegistry& registry);

    void onEnable() override { place(); }
    void onUpdate() override { place(); }  // the window can change shape at any time

    ComponentRef<Camera> camera;
    float fromRight = 1.0f;

private:
    void place();
};

}  // namespace gr
