#pragma once
// A component that draws on the immediate-mode overlay: onOverlay() runs once
// a frame, after the scene and the UI, while the component is enabled.

#include "platform/core/Component.h"

namespace gr {

class Overlay;

class OverlayComponent : public Component {
public:
    virtual void onOverlay(Overlay& overlay) = 0;
    // Derived classes that override these call them too.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace gr
