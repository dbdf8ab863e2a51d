/*
 * Moves an object steadily along its own up axis until a routine started in the first frame
 * destroys it after destroyTime.
 */
#include "combat/Points_Number.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void Points_Number::registerType(TypeRegistry& registry) {
    registry.add<Points_Number>("Points_Number")
        .field("speed", &Points_Number::speed)
        .field("destroyTime", &Points_Number::destroyTime)
        .routine("DestroyGO", &Points_Number::DestroyGO);
}

void Points_Number::onFirstFrame() { startRoutine(DestroyGO()); }

Routine Points_Number::DestroyGO() {
    co_await wait(destroyTime);
    gameObject().engine().destroy(&gameObject());
}

void Points_Number::onUpdate() {
    // Scaling by the smoothed frame time evens out the motion: speed 2 at 0.02 s moves it 0.04.
    const float step = speed * gameObject().engine().time().smoothDeltaTime;
    transform().setPosition(transform().position() + transform().up() * step);
}

}  // namespace gr
