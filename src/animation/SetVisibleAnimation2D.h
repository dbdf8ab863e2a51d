#pragma once
// Command: shows (activates) or hides (deactivates) a sprite's object.

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class SetVisibleAnimation2D : public Animate::ICommand {
public:
    SetVisibleAnimation2D(Animation2D& source, bool isVisible);
    void Execute() override;

    ComponentRef<Animation2D> Source;
    bool IsVisible;
};

}  // namespace gr
