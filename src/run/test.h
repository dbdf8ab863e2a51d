#pragma once
// A colour test button: a "Change" button at the top left of the screen that
// gives the object's material three fixed greys (main, highlight, glow).

#include <glm/vec4.hpp>

#include "platform/ui/Overlay.h"

namespace gr {
class TypeRegistry;
}

// Outside namespace gr: gr::test is the namespace of the test helpers.
class test : public gr::OverlayComponent {
public:
    static void registerType(gr::TypeRegistry& registry);

    void onFirstFrame() override;
    void onOverlay(gr::Overlay& overlay) override;
    void Change();  // what the button does

private:
    glm::vec4 color1{0.0f}, color2{0.0f}, color3{0.0f};
};
