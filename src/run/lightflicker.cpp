/*
 * Steers the light with two flags: doFlicker, raised by a repeating call and dropped by a delayed
 * one, lets onUpdate chase random brightness, while isDisabled stops late calls from acting.
 */
#include "run/lightflicker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

namespace gr {

void lightflicker::registerType(TypeRegistry& registry) {
    registry.add<lightflicker>("lightflicker")
        .field("auThunder", &lightflicker::auThunder)
        .method("startFlicker", &lightflicker::startFlicker)
        .method("stopFlicker", &lightflicker::stopFlicker);
}

void lightflicker::onEnable() {
    isDisabled = false;
    setLightIntensity(gameObject(), 0.0f);
}

void lightflicker::onFirstFrame() {
    isDisabled = false;
    invokeRepeating("startFlicker", 0.5f, time);
}

// Flashes start at 0.5 s, 4.5 s and so on, and each ends 2 s later, before the next begins.
void lightflicker::startFlicker() {
    if (carscript::isGameOver || carscript::blnPause || isDisabled) return;
    if (GameObject* t = auThunder.get()) playSound(soundOf(*t));
    doFlicker = true;
    invoke("stopFlicker", kFlashSeconds);
}

void lightflicker::onUpdate() {
    if (!doFlicker) return;
    Engine& e = gameObject().engine();
    float now = lightIntensity(gameObject());
    float goal = e.random().range(min, max);
    // Covers a share of the gap, 0.2 for a 0.02 s frame; the cap at 1 prevents overshoot on long
    // frames.
    setLightIntensity(gameObject(), now + (goal - now) * std::min(1.0f, e.time().deltaTime * smoothTime));
}

void lightflicker::stopFlicker() {
    doFlicker = false;
    // A stop call that comes after onDisable must not darken the restored daylight.
    if (!isDisabled) setLightIntensity(gameObject(), 0.0f);
}

void lightflicker::onDisable() {
    isDisabled = true;
    setLightIntensity(gameObject(), kDaylight);
}

}  // namespace gr
