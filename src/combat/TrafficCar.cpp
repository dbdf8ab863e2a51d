/*
 * Drives the car by moving its transform directly, with onFirstFrame setting the speed that
 * onUpdate needs and the enable and disable calls saving and restoring the place.
 */
#include "combat/TrafficCar.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "run/carscript.h"

namespace gr {

void TrafficCar::registerType(TypeRegistry& registry) { registry.add<TrafficCar>("TrafficCar"); }

void TrafficCar::onFirstFrame() {
    fSpeedVehicle = kSpeed;
    vehicleTrans = &transform();
}

void TrafficCar::onEnable() { startPosition_ = transform().localPosition(); }

void TrafficCar::onDisable() { transform().setLocalPosition(startPosition_); }

void TrafficCar::onUpdate() {
    if (carscript::isGameOver || !vehicleTrans) return;
    // Scaled by frame time: 60 at a 0.02 s frame gives a step of 1.2.
    translation = fSpeedVehicle * gameObject().engine().time().deltaTime;
    vehicleTrans->setPosition(vehicleTrans->position() + vehicleTrans->transformDirection({0.0f, 0.0f, -translation}));
}

}  // namespace gr
