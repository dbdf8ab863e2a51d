/*
 * Gives the object a new random local z on each update, leaving x and y as they are; it holds
 * still during a pause and after game over.
 */
#include "run/objectshake.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/carscript.h"

namespace gr {

void objectshake::registerType(TypeRegistry& registry) { registry.add<objectshake>("objectshake"); }

void objectshake::onUpdate() {
    if (carscript::blnPause || carscript::isGameOver) return;
    glm::vec3 p = transform().localPosition();
    p.z = gameObject().engine().random().range(kNearZ, kFarZ);
    transform().setLocalPosition(p);
}

}  // namespace gr
