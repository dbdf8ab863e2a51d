/*
 * Lowers the helicopter and starts its rotor sound on StartChopper, then polls the shared
 * game-over flag at each update to silence it. The message methods are registered by name, so
 * other objects can reach them.
 */
#include "combat/Chopper.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

namespace gr {

void Chopper::registerType(TypeRegistry& registry) {
    registry.add<Chopper>("Chopper")
        .field("trChopper", &Chopper::trChopper)
        .field("firstShot", &Chopper::firstShot)
        .field("Turn", &Chopper::Turn)
        .field("chopperSound", &Chopper::chopperSound)
        .method("StartChopper", &Chopper::StartChopper)
        .method("DisableFirstShot", &Chopper::DisableFirstShot);
}

void Chopper::StartChopper() {
    if (GameObject* s = chopperSound.get()) playSound(soundOf(*s));
    // x and z are taken once, here, so the tween changes the height alone.
    glm::vec3 p = transform().position();
    tweenMoveTo(gameObject(), {p.x, kFightHeight, p.z}, kMoveTime);
}

void Chopper::DisableFirstShot() { setCameraEnabled(firstShot.get(), false); }

void Chopper::onUpdate() {
    if (!carscript::isGameOver) return;
    // Testing isPlaying keeps stop from being repeated in every later frame.
    if (GameObject* s = chopperSound.get())
        if (AudioSource* a = soundOf(*s); a && a->isPlaying()) a->stop();
}

}  // namespace gr
