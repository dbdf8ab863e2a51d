/*
 * Settles the curve and the field once, at construction, so an update only finds the component
 * again, adds the frame time and writes. The value goes through the field's own read function,
 * wrapped as Json.
 */
#include "animation/EaseFloatKeyFrame.h"

#include <cstdint>
#include <cstring>

#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

EaseFloatKeyFrame::EaseFloatKeyFrame(int id, const std::string& propertyName, Component& tgt, float start, float end, float dur,
                                     Ease easeFunction)
    : Id(id), easeFloatDelegate(Animate::FloatDelegates[0]), target(&tgt.gameObject()), targetType(&tgt.typeName()),
      valueStart(start), valueEnd(end), duration(dur) {
    // Checked as a signed number, so a negative value is refused before it becomes an index.
    auto e = static_cast<std::int32_t>(easeFunction);
    if (e >= 0 && e < static_cast<std::int32_t>(Animate::FloatDelegates.size())) {
        easeFloatDelegate = Animate::FloatDelegates[static_cast<std::size_t>(e)];
    } else {
        Log::error("ANIMATE: [" + tgt.gameObject().path() + "] EaseFloatKeyFrame: ease " + std::to_string(e) +
                   " is not one of Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad; easing linearly");
    }
    const FieldInfo* f = tgt.type().field(propertyName);
    // Compares the type names' text, not their addresses.
    if (f && std::strcmp(f->type, FieldCodec<float>::kType) == 0) {
        animatedField = f;
    } else {
        Log::error("ANIMATE: [" + tgt.gameObject().path() + "] EaseFloatKeyFrame: '" + propertyName + "' is not a float field of " +
                   tgt.typeName());
    }
}

void EaseFloatKeyFrame::write(Component& c, float v) {
    // The context is reused for every write, so references left by the previous one are cleared
    // first.
    context_.refs.clear();
    animatedField->read(c, Json(v), context_);
}

bool EaseFloatKeyFrame::Update() {
    if (!animatedField) return false;
    GameObject* o = target.get();
    Component* c = o ? o->getComponent(*targetType) : nullptr;
    if (!c) return false;  // the target is gone
    elapsed += AnimationClock::frameTime();
    // A frame that overshoots the duration writes valueEnd itself, so the field lands exactly.
    if (duration < elapsed) {
        write(*c, valueEnd);
        return false;
    }
    // The curves take the change as third argument: easing from 2 to 10 passes 8.
    write(*c, easeFloatDelegate(elapsed, valueStart, valueEnd - valueStart, duration));
    return true;
}

}  // namespace gr
