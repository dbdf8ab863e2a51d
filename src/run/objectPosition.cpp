/*
 * Copies the truck's world position to this object on each update, at a height set by the jumbo
 * state or the object's name.
 */
#include "run/objectPosition.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/carscript.h"

namespace gr {

namespace {
constexpr float kAboveJumbo = 8.0f;  // above the grown truck
constexpr float kAbove = 5.0f;
}  // namespace

void objectPosition::registerType(TypeRegistry& registry) { registry.add<objectPosition>("objectPosition"); }

void objectPosition::onUpdate() {
    GameObject* truck = trPlayerTruck.get();
    // The truck is looked up again only while the reference is empty.
    if (!truck) {
        truck = gameObject().engine().find("playertruck");
        trPlayerTruck = truck;
        if (!truck) return;
    }
    glm::vec3 tp = truck->transform().position();
    const std::string& n = gameObject().name();
    glm::vec3 at;
    // The jumbo test comes first, so it overrides the named effects too: a truck at y 1 puts them
    // at y 9.
    if (carscript::jumbostatus == carscript::JumboStatus::running) at = tp + glm::vec3(0.0f, kAboveJumbo, 0.0f);
    else if (n == "cylinder15(Clone)") at = tp;
    else if (n == "stormeffect") at = {tp.x, 0.0f, tp.z};
    else at = tp + glm::vec3(0.0f, kAbove, 0.0f);
    transform().setPosition(at);
}

}  // namespace gr
