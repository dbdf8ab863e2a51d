/*
 * Plays the intro dialogue between the soldier and the truck, then goes to the main menu.
 * onFirstFrame records that the story was seen and starts the opening fade, whose end calls done;
 * that turns the camera, enables the truck's story_0 and starts the MonsterTruck routine. The
 * routine is a timed script: it swaps cameras and texts through soldierSpeaks and truckSpeaks,
 * then fires the gun and fades in the end screen. Both the script's end and a tap in onOverlay
 * leave through goToMenu.
 */
#include "frontend/story_1.h"

#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "frontend/story_0.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Overlay.h"
#include "platform/window/Screen.h"

namespace gr {

// Numbered from 1 in the script: the odd lines are the soldier's and the even ones the truck's.
const std::array<const char*, 8> story_1::kLines = {
    "Stop!!! Who are you? Go away from here... \nthis place is for fighters only...",
    "I am a fighter too...\n\nthey call me the Road Rhino...",
    "So what?",
    "I have lot's of weapons...I can challenge you...",
    "I think,\n   your race of life will be finished today...",
    "then lets see who is the real fighter...",
    "Huh.. \n\n my team of fighters will blast you...",
    "Stop me, If you can...",
};

// Tweens and invokeRepeating find "done" and "MuzzleFlash" by these strings, so a renamed method
// must keep its registered name or have its callers changed too.
void story_1::registerType(TypeRegistry& registry) {
    registry.add<story_1>("story_1")
        .field("muzzleFlash", &story_1::muzzleFlash)
        .field("txtStyle", &story_1::txtStyle)
        .field("goEndScreen", &story_1::goEndScreen)
        .method("done", &story_1::done)
        .method("MuzzleFlash", &story_1::MuzzleFlash)
        .routine("MonsterTruck", &story_1::MonsterTruck);
}

void story_1::onCreate() {
    Screen::setAutorotatePortrait(false, false);
    Screen::setSleepTimeout(true);
}

void story_1::onFirstFrame() {
    Engine& engine = gameObject().engine();
    // The flag is stored before the story runs, so a story that is skipped halfway still counts as
    // seen. A missing key or a stored 0 plays the story and becomes 1.
    if (!StoredSettings::HasKey(keys::StoryPlayed)) {
        StoredSettings::SetInt(keys::StoryPlayed, 1);
    } else {
        const int played = StoredSettings::GetInt(keys::StoryPlayed);
        if (played == 1) engine.loadScene("MainMenu");  // seen already; the rest of this frame still runs
        else if (played == 0) StoredSettings::SetInt(keys::StoryPlayed, 1);
    }
    Tween::fadeTo(gameObject(), 0.0f,
                  {.time = kOpeningFade, .ease = EaseType::linear, .onComplete = TweenCall::on(*this, "done")});
    setTextRenderer(muzzleFlash, false);
    goTextMeshTruck = engine.find("1_playertruck/text_MT");
    goTextMeshSoldier = engine.find("text_soldier");
    camTruck = engine.find("1_playertruck/cam_truck");
    camSoldier = engine.find("cam_soldier");
    goTruck = engine.find("1_playertruck");
    goSoldier = engine.find("1_soldier");
    // blnStop is static and outlives the scene; left true by an earlier playing, it would keep the
    // truck's body and wheels still during the approach.
    story_0::blnStop = false;
}

void story_1::done() {
    if (GameObject* cam = camTruck.get()) {
        Tween::rotateTo(*cam, {0, 180, 0}, {.time = 1.5f, .ease = EaseType::linear, .local = true, .axes = Axes::Y});
        Tween::moveTo(*cam, {0, 0, 2}, {.time = 1.5f, .ease = EaseType::linear, .local = true, .axes = Axes::XZ});
    }
    // Mover and script start together, so their times line up: the truck needs 5 seconds to arrive
    // and the first line comes after 6.5.
    if (GameObject* truck = goTruck.get())
        if (auto* mover = truck->getComponent<story_0>()) mover->setEnabled(true);
    startRoutine(MonsterTruck());
}

// Each call flips the renderer, so one full flash takes two calls. onFirstFrame turns it off,
// which makes the first call show it.
void story_1::MuzzleFlash() {
    if (GameObject* flash = muzzleFlash.get())
        if (auto* r = flash->getComponent<Renderer>()) r->setEnabled(!r->enabled());
}

// Speakers ------------------------------------------------------------------

void story_1::setCamera(ObjectRef& cam, bool on) {
    if (GameObject* o = cam.get())
        if (auto* c = o->getComponent<Camera>()) c->setEnabled(on);
}

void story_1::setTextRenderer(ObjectRef& text, bool on) {
    if (GameObject* o = text.get())
        if (auto* r = o->getComponent<Renderer>()) r->setEnabled(on);
}

// Takes a line number from 1 to 8, with no range check: 0 would index far outside kLines. Without
// the text object nothing is played or counted.
void story_1::say(ObjectRef& text, int line) {
    GameObject* o = text.get();
    if (!o) return;
    if (auto* sound = o->getComponent<AudioSource>()) sound->play();
    if (auto* mesh = o->getComponent<TextMesh>()) mesh->setText(kLines[static_cast<std::size_t>(line - 1)]);
    ++linesSpoken_;
}

void story_1::slideText(ObjectRef& text, float x, float seconds) {
    GameObject* o = text.get();
    if (!o) return;
    // Zero seconds means jump. The running tween has to be stopped first, or it would go on moving
    // the text away from the x set here; y and z stay as they are.
    if (seconds <= 0.0f) {
        Tween::stop(*o);
        glm::vec3 p = o->transform().localPosition();
        o->transform().setLocalPosition({x, p.y, p.z});
        return;
    }
    Tween::moveTo(*o, {x, 0, 0}, {.time = seconds, .ease = EaseType::linear, .local = true, .axes = Axes::X});
}

void story_1::soldierSpeaks(int line, bool slideTruckText) {
    setCamera(camTruck, false);
    setCamera(camSoldier, true);
    setTextRenderer(goTextMeshTruck, false);
    setTextRenderer(goTextMeshSoldier, true);
    say(goTextMeshSoldier, line);
    if (slideTruckText) slideText(goTextMeshTruck, 15.0f, 0.5f);
    slideText(goTextMeshSoldier, -25.0f, 0.5f);
}

// The soldier's text goes back to x = 40 while its renderer is off, ready to slide in to -25 at
// the soldier's next line. With moveAtOnce the truck's text stands at x = 1 immediately instead of
// sliding there for half a second.
void story_1::truckSpeaks(int line, bool moveAtOnce) {
    slideText(goTextMeshSoldier, 40.0f, 0.5f);
    setCamera(camTruck, true);
    setCamera(camSoldier, false);
    setTextRenderer(goTextMeshTruck, true);
    setTextRenderer(goTextMeshSoldier, false);
    say(goTextMeshTruck, line);
    slideText(goTextMeshTruck, 1.0f, moveAtOnce ? 0.0f : 0.5f);
}

void story_1::explosion() {
    GameObject* cam = camTruck.get();
    glm::vec3 at = cam ? cam->transform().localPosition() + glm::vec3(0, 0, -2) : glm::vec3(0, 0, -2);
    gameObject().engine().instantiate(kExplosion, at, glm::quat(1, 0, 0, 0));
    ++explosions_;
}

void story_1::goToMenu() {
    // Set before the load is requested: onOverlay then draws no label and takes no more taps while
    // the menu loads.
    isLoading = true;
    Engine& engine = gameObject().engine();
    if (GameObject* cam = engine.find("loading_cam"))
        if (auto* c = cam->getComponent<Camera>()) c->setEnabled(true);
    engine.loadScene("MainMenu");
}

// The script ------------------------------------------------------------------

Routine story_1::MonsterTruck() {
    co_await wait(6.5f);
    setTextRenderer(goTextMeshTruck, false);
    slideText(goTextMeshTruck, 15.0f, 2.5f);
    soldierSpeaks(1, false);
    co_await wait(3.5f);
    truckSpeaks(2, true);
    co_await wait(2.0f);
    soldierSpeaks(3, true);
    co_await wait(1.5f);
    truckSpeaks(4, false);
    co_await wait(2.5f);
    soldierSpeaks(5, true);
    co_await wait(2.5f);
    truckSpeaks(6, false);
    co_await wait(2.5f);
    soldierSpeaks(7, true);
    co_await wait(2.5f);
    truckSpeaks(8, true);
    co_await wait(2.5f);

    // The truck opens fire.
    Engine& engine = gameObject().engine();
    slideText(goTextMeshTruck, 15.0f, 0.5f);
    if (GameObject* turret = engine.find("1_playertruck/turretgun"))
        Tween::moveTo(*turret, {0, 0.2f, 0}, {.time = 1.0f, .ease = EaseType::linear, .local = true, .axes = Axes::Y});
    invokeRepeating("MuzzleFlash", 0.0f, kMuzzleFlashRate);
    setTextRenderer(goTextMeshTruck, false);
    if (GameObject* soldier = goSoldier.get())
        if (auto* sound = soldier->getComponent<AudioSource>()) sound->play();
    // The truck's arrival set this flag, so it is cleared to make the body rumble and the wheels
    // turn again during the attack.
    story_0::blnStop = false;
    // The drive from z = 25 to 1 is planned for 15 seconds, about 1.6 units a second, but the menu
    // is requested 3.5 seconds in, when the truck has covered some 5.6 units.
    if (GameObject* truck = goTruck.get())
        Tween::moveTo(*truck, {0, 0, 1},
                      {.time = 15.0f, .ease = EaseType::linear, .axes = Axes::Z, .onComplete = TweenCall::on(*truck, "done")});
    co_await wait(0.5f);
    explosion();
    co_await wait(0.5f);
    explosion();
    co_await wait(0.5f);
    explosion();
    story_0::blnStop = true;
    if (AudioSystem* audio = AudioSystem::current()) audio->setMasterVolume(0.2f);
    if (GameObject* end = goEndScreen.get()) {
        end->setActive(true);
        Tween::fadeTo(*end, 1.0f, {.time = 1.0f, .ease = EaseType::linear, .onComplete = TweenCall::on(*this, "done")});
    }
    // The end screen needs one second to fade in, which leaves it fully visible for about another
    // second before the menu is requested.
    co_await wait(2.0f);
    goToMenu();
}

void story_1::onOverlay(Overlay& overlay) {
    if (isLoading) return;
    const float w = overlay.screenWidth(), h = overlay.screenHeight();
    overlay.label({w / 2.0f - 100.0f, h - 50.0f, 100.0f, 50.0f}, kSkipLabel, txtStyle);
    // The button covers the whole screen, so a tap anywhere skips, even during the opening fade;
    // the label is just a hint.
    if (overlay.invisibleButton({0.0f, 0.0f, w, h})) {
        Log::info("STORY: skipped");
        goToMenu();
    }
}

}  // namespace gr
