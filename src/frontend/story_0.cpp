/*
 * Drives the truck up to the soldier once the component is enabled. Approach looks up the moving
 * parts and starts the tweens, while onPhysicsStep shakes the body and turns the wheels until the
 * static blnStop is set. The tween's end calls done, which sets that flag and starts the music.
 * story_1 enables this component and writes blnStop too, so the two scripts share it.
 */
#include "frontend/story_0.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace gr {

void story_0::registerType(TypeRegistry& registry) {
    registry.add<story_0>("story_0")
        .field("bgAudio", &story_0::bgAudio)
        .method("done", &story_0::done)
        .routine("Approach", &story_0::Approach);
}

// The component can be enabled more than once; started_ keeps a later enable from starting a
// second approach over the first.
void story_0::onEnable() {
    if (started_) return;
    started_ = true;
    startRoutine(Approach());
}

Routine story_0::Approach() {
    Engine& engine = gameObject().engine();
    trTruck = engine.find("1_playertruck/body");
    trSoldier = engine.find("1_soldier");
    goWheelFL = engine.find("1_playertruck/FL");
    goWheelFR = engine.find("1_playertruck/FR");
    goWheelRL = engine.find("1_playertruck/RL");
    goWheelRR = engine.find("1_playertruck/RR");
    goTextMeshTruck = engine.find("1_playertruck/text_MT");
    fWheelSpeed = 5.0f;

    Tween::moveTo(gameObject(), {0, 0, 25},
                  {.time = kApproachSeconds, .ease = EaseType::linear, .axes = Axes::Z,
                   .onComplete = TweenCall::on(*this, "done")});
    if (GameObject* soldier = trSoldier.get())
        Tween::moveTo(*soldier, {2, 0, 0}, {.time = kApproachSeconds, .ease = EaseType::linear, .axes = Axes::X});
    if (GameObject* text = goTextMeshTruck.get())
        Tween::moveTo(*text, {1, 0, 0}, {.time = 2.5f, .ease = EaseType::linear, .local = true, .axes = Axes::X});

    // The text slide takes 2.5 seconds, so the sound starts half a second before the text comes to
    // rest.
    co_await wait(2.0f);
    if (GameObject* text = goTextMeshTruck.get())
        if (auto* sound = text->getComponent<AudioSource>()) sound->play();
}

void story_0::onPhysicsStep() {
    if (blnStop) return;
    if (GameObject* body = trTruck.get()) {
        glm::vec3 p = body->transform().position();
        // The height is set outright, not added to the last one, so the body jitters between 0 and
        // kRumbleHeight and never drifts upwards.
        p.y = gameObject().engine().random().range(0.0f, kRumbleHeight);
        body->transform().setPosition(p);
    }
    for (ObjectRef* w : {&goWheelFL, &goWheelFR, &goWheelRL, &goWheelRR})
        if (GameObject* wheel = w->get()) wheel->transform().rotate({0.0f, 0.0f, -fWheelSpeed});
}

void story_0::done() {
    blnStop = true;
    if (auto* sound = gameObject().getComponent<AudioSource>()) {
        sound->setClip(bgAudio);
        sound->play();
    }
}

}  // namespace gr
