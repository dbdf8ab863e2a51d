/*
 * Shows or hides one sprite when executed, according to the flag given at construction; a sprite
 * that no longer exists is skipped.
 */
#include "animation/SetVisibleAnimation2D.h"

#include "animation/Animation2D.h"
#include "platform/core/GameObject.h"

namespace gr {

SetVisibleAnimation2D::SetVisibleAnimation2D(Animation2D& source, bool isVisible) : Source(&source), IsVisible(isVisible) {}

void SetVisibleAnimation2D::Execute() {
    Animation2D* s = Source.get();
    if (!s) return;
    if (IsVisible)
        s->Show();
    else
        s->Hide();
}

}  // namespace gr
