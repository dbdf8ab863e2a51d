#include "run/zoominzoomout.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace gr {

void zoominzoomout::registerType(TypeRegistry& registry) {
    registry.add<zoominzoomout>("zoominzoomout")
        .field("MaxScaleX", &zoominzoomout::MaxScaleX)
        .field("MaxScaleY", &zoominzoomout::MaxScaleY)
        .field("speed", &zoominzoomout::speed);
}

void zoominzoomout::onFirstFrame() { obj = &gameObject(); }

void zoominzoomout::onUpdate() {
    GameObject* o = obj.get();
    if (!o) return;
    // x and y pulse; z keeps its size (a flat glow, or a solid pickup, stays whole).
    Tween::scaleTo(*o, {static_cast<float>(MaxScaleX), static_cast<float>(MaxScaleY), o->transform().localScale().z},
                   {.time = speed, .ease = EaseType::easeInOutBounce, .loop = LoopType::pingPong, .axes = Axes::XY});
}

}  // namespace gr
