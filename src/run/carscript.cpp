/*
 * Runs the player's truck from the intro to its death. onCreate finds the truck's parts, and
 * onFirstFrame finds the scene's objects and starts StartingScenario; until that routine clears
 * isStartingScenario, onUpdate does nothing but hold the speed at 40. After that the work is
 * split: onUpdate sets the heading and the speed, and onPhysicsStep moves the truck along them.
 * Contacts switch a power-up's status to running, and onUpdate counts it through blinking and back
 * to deactive. Damage ends in DecreasePlayerLife, which sets isGameOver and so stops driving,
 * timers and contacts.
 */
#include "run/carscript.h"


#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/RenderFields.h"
#include "platform/render/Renderer.h"
#include "platform/window/Screen.h"
#include "run/DamageTally.h"
#include "run/FloatText.h"
#include "run/ObjectLookAt.h"
#include "run/RunHud.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "run/lightflicker.h"
#include "run/removeobjects.h"

namespace gr {

namespace {

constexpr float kMetresToNauticalMiles = 0.0005399568f;  // the HUD's distance unit (1 / 1852)
constexpr float kRumbleHeight = 0.05f;                    // the truck bounces on the road up to this
constexpr float kSideTurnScale = 10.0f;                   // yaw scale once the truck is past the road edge
constexpr float kCameraShake = 0.05f;                     // half side of the shake cube, metres
constexpr float kKeyboardSideX = 4.0f;                    // the arrow keys put the truck here
constexpr float kBlinkPeriod = 0.5f;                      // hidden for the first 0.125 s of every 0.5 s
constexpr float kBlinkHidden = 0.125f;
constexpr float kTruckScale = 5.0f;                       // the truck's normal size
constexpr float kJumboScale = 6.5f;
constexpr float kStormFovMax = 100.0f;
constexpr float kNormalFov = 60.0f;
constexpr const char* kMuzzleFlash = "muzzle_flash";      // never hidden by the blinking

// Indexed by the value of the sounds enum, so the order here must match the enum's. A new sound
// needs an entry in both, a larger kSoundCount and a line in enumMembers.
const char* const kSoundObjects[carscript::kSoundCount] = {
    nullptr,  // the background track: "sounds/snd_bg" + 1, 2 or 3, drawn on the first frame
    "sounds/snd_btnclick",
    "sounds/snd_collect_coin",
    "sounds/snd_collect_ammo",
    "sounds/snd_collect_nitro",
    "sounds/snd_collect_jumbo",
    "sounds/snd_military_CoverMe",
    "sounds/snd_military_DoOrLeft",
    "sounds/snd_military_GetDown",
    "sounds/snd_military_GoGoGo",
    "sounds/snd_military_TargetAngage",
    "sounds/snd_military_TheyEverywhere",
    "sounds/snd_military_letsfight",
    "sounds/snd_military_alarm",
};

// Damage by the name of what collides with the truck; anything else does none.
struct DamageRow {
    const char* name;
    float damage;
};
// Names are compared whole: an object called "enemybullet(Clone)" would match no row and do no
// damage.
constexpr DamageRow kDamage[] = {
    {"enemybullet", 0.2f},
    {"enemygrenade", 0.3f},
    {"enemyrocket", 0.5f},
    {"enemymissile", 0.9f},
};

// Takes an int because the three power-up enums are separate types; they share the values 1
// (running) and 2 (blinking), and must go on doing so.
bool isRunningOrBlinking(int status) { return status == 1 || status == 2; }

}  // namespace

// The strings are the names that startRoutine, invoke and the scene bindings use. Renaming a
// method here therefore means changing those callers too, for example "StopCameraShot" in
// DetonatePlayer.
void carscript::registerType(TypeRegistry& registry) {
    registry.add<carscript>("carscript")
        .field("cameraShot", &carscript::cameraShot)
        .field("listOfWeapons", &carscript::listOfWeapons)
        .field("matHollowbody", &carscript::matHollowbody)
        .field("matHollowtyre", &carscript::matHollowtyre)
        .method("StartBGMusic", &carscript::StartBGMusic)
        .method("CameraShake", &carscript::CameraShake)
        .method("StartCameraShaking", &carscript::StartCameraShaking)
        .method("StopCameraShaking", &carscript::StopCameraShaking)
        .method("StopBlinking", &carscript::StopBlinking)
        .method("Start_Machinegun", &carscript::Start_Machinegun)
        .method("Start_Machinegun_Primary", &carscript::Start_Machinegun_Primary)
        .method("Start_Machinegun_Seconday", &carscript::Start_Machinegun_Seconday)
        .routine("StartingScenario", &carscript::StartingScenario)
        .method("DecreasePlayerLife", &carscript::DecreasePlayerLife)
        .method("addPoints", &carscript::addPoints)
        .routine("punchScale", &carscript::punchScale)
        .routine("DetonatePlayer", &carscript::DetonatePlayer)
        .method("ChangeCameraShot", &carscript::ChangeCameraShot)
        .method("StopCameraShot", &carscript::StopCameraShot);
}

// Statics

void carscript::resetStatics() {
    // These repeat the initialisers in the header, so a static added there needs a line here.
    // onCreate and onFirstFrame set some of them again for a new truck, but not isGameOver,
    // collectedPoints, cntPlayerLife, hollowstatus or jumbostatus.
    carInitialSpeed = 20.0f;
    carMaxSpeed = 80.0f;
    carPowerSpeed = 150.0f;
    isGameOver = false;
    blnPause = false;
    isStartingScenario = true;
    runDistance = 0.0f;
    collectedPoints = 0;
    cntPlayerLife = 0.0f;
    isTruckCrashed = false;
    stromstatus = StromStatus::deactive;
    hollowstatus = HollowStatus::deactive;
    jumbostatus = JumboStatus::deactive;
}

// The finished and FOV states do not count: once the storm's blinking is over the truck can be
// hurt, even while the camera's field of view is still narrowing.
bool carscript::anyPowerUpShielding() {
    return isRunningOrBlinking(static_cast<int>(jumbostatus)) || isRunningOrBlinking(static_cast<int>(stromstatus)) ||
           isRunningOrBlinking(static_cast<int>(hollowstatus));
}

bool carscript::anyPowerUpRunning() {
    return jumbostatus == JumboStatus::running || stromstatus == StromStatus::running ||
           hollowstatus == HollowStatus::running;
}

// Creation and first frame

void carscript::onCreate() {
    Engine& e = gameObject().engine();
    Screen::setSleepTimeout(true);
    isTruckCrashed = false;
    DamageTally::resetRun();  // a new truck, a new run
    // The total is read into achievementCash here, grows in memory with each cash pickup, and is
    // written back by DecreasePlayerLife when the truck dies.
    if (!StoredSettings::HasKey(keys::achievement_cash)) StoredSettings::SetInt(keys::achievement_cash, 0);
    achievementCash = StoredSettings::GetInt(keys::achievement_cash);
    isStartingScenario = true;
    mainCamera = e.findWithTag("MainCamera");
    setCameraEnabled(mainCamera.get(), false);  // the intro camera shows the start
    runDistance = 0.0f;
    Transform& t = transform();
    // A missing child is logged and leaves its reference empty; the truck still runs, because the
    // uses of these references allow for a null object.
    auto child = [&](const char* name) -> GameObject* {
        Transform* c = t.find(name);
        if (!c) Log::error("RUN: [" + gameObject().path() + "] the truck has no child '" + name + "'");
        return c ? &c->gameObject() : nullptr;
    };
    goWheelFL = child("FL");
    goWheelFR = child("FR");
    goWheelRL = child("RL");
    goWheelRR = child("RR");
    goTruckBody = child("body");
    goStromPower = child("power1");
    if (GameObject* p = goStromPower.get()) {
        Engine::prepareAllIn(*p);  // it waits hidden until the first storm, mid-run
        p->setActive(false);
    }
    camMain = e.find("Main Camera");
}

void carscript::onFirstFrame() {
    Engine& e = gameObject().engine();
    // The effects of the run are read and built now, not at their first use mid-run.
    e.prepareTemplate("prefabs/Collect/Hit_04", 2);
    for (const char* fx : {"prefabs/Effects/power/jumbo", "Prefabs/Effects/explosions/bigexplosion"}) e.prepareTemplate(fx);
    e.prepareTemplate("prefabs/Effects/power/stormeffect", 2);  // the next storm can start while the last one's effect fades
    e.prepareTemplate("prefabs/Effects/power/cylinder15", 2);  // two pickups taken close together
    // Started before the sounds and the HUD object are looked up. That works because the routine
    // waits 0.2 s before it plays its first sound.
    startRoutine("StartingScenario");
    objGamePlayUI = e.find("scriptObject");
    objLight = e.find("Directional_light");
    playerExplosion = e.find("playerexplosion");
    if (GameObject* p = playerExplosion.get()) p->setActive(false);
    fillSounds();
    invoke("StartBGMusic", 1.0f);
    Screen::setSleepTimeout(true);
    carInitialSpeed = 20.0f;
    carMaxSpeed = 80.0f;
    carPowerSpeed = 150.0f;
    roadBoundary = 6.5f;
    carTurnAngle = 40.0f;
    collectRenderers();
    stromstatus = StromStatus::deactive;
    lastPosition = transform().position();
    blnPause = false;
}

void carscript::fillSounds() {
    Engine& e = gameObject().engine();
    int track = e.random().range(1, 4);  // 1, 2 or 3, equal chances
    std::string bg = "sounds/snd_bg" + std::to_string(track);
    for (int i = 0; i < kSoundCount; ++i) {
        // Entry 0 of the table is null, so it must be replaced by the drawn track before a
        // std::string is built from it.
        const std::string path = i == 0 ? bg : std::string(kSoundObjects[i]);
        GameObject* o = e.find(path);
        arrSounds[static_cast<std::size_t>(i)] = o ? soundOf(*o) : nullptr;
        if (!arrSounds[static_cast<std::size_t>(i)]) Log::error("RUN: [" + path + "] sound object missing");
    }
}

void carscript::StartBGMusic() { playSound(sounds::bg); }

void carscript::playSound(sounds s) { gr::playSound(arrSounds[static_cast<std::size_t>(s)]); }

void carscript::stopSound(sounds s) { gr::stopSound(arrSounds[static_cast<std::size_t>(s)]); }

// The intro drive

Routine carscript::StartingScenario() {
    Engine& e = gameObject().engine();
    ObjectRef introCam = e.find("startingscenario_cam");
    // The waits of this routine add up to 4.2 s: 0.2 + 1.2 + 1.8 of voices, then two camera moves
    // of 0.5 s each.
    co_await wait(0.2f);
    playSound(sounds::military_alarm);
    playSound(sounds::military_GoGoGo);
    co_await wait(1.2f);
    playSound(sounds::military_TheyEverywhere);
    co_await wait(1.8f);
    if (GameObject* cam = introCam.get()) {
        if (auto* look = cam->getComponent<ObjectLookAt>()) look->setEnabled(false);
        glm::vec3 p = cam->transform().position();
        tweenMoveTo(*cam, {0.0f, 7.0f, p.z}, 0.5f);
        tweenRotateTo(*cam, {18.0f, 180.0f, 0.0f}, 0.5f);
    }
    co_await wait(0.5f);
    // The target is 10 m ahead of the truck as it is now, but the truck drives on during the move.
    // At 40 m/s it covers about 20 m in the 0.5 s: from z -100 the camera goes to -110 while the
    // truck reaches -120, so the camera ends about 10 m behind it.
    if (GameObject* cam = introCam.get())  // x and y as the rise ends, should that tween be cut short
        tweenMoveTo(*cam, {0.0f, 7.0f, transform().position().z - 10.0f}, 0.5f);
    co_await wait(0.5f);
    GameObject* cam = introCam.get();
    // The main camera takes over the intro camera's position before it is enabled, so the cut
    // between the two does not jump.
    if (GameObject* main = mainCamera.get(); main && cam) main->transform().setPosition(cam->transform().position());
    setCameraEnabled(cam, false);
    setCameraEnabled(mainCamera.get(), true);
    // The flag has to be cleared along with the speed change: while it is set, the next onUpdate
    // would put the speed back to 40.
    isStartingScenario = false;
    carInitialSpeed = 80.0f;
    if (RunHud::current) RunHud::current->showInRunControls();
}

// Driving

void carscript::onPhysicsStep() {
    // The intro is not tested here, so the truck also drives forward while StartingScenario plays.
    if (isGameOver || blnPause) return;
    for (ObjectRef* w : {&goWheelFL, &goWheelFR, &goWheelRL, &goWheelRR})
        if (GameObject* o = w->get()) o->transform().rotate({0.0f, 0.0f, -fWheelSpeed});
    // Metres for this step: 0.02 s at 80 m/s gives 1.6 m. The move is along the truck's own -z, so
    // the yaw set in onUpdate is what carries it sideways.
    translation = gameObject().engine().time().deltaTime * carInitialSpeed;
    transform().translate({0.0f, 0.0f, -translation}, Space::Self);
}

void carscript::onUpdate() {
    if (isGameOver || blnPause) return;
    if (isStartingScenario) {
        carInitialSpeed = 40.0f;
        return;
    }
    Engine& e = gameObject().engine();
    Transform& t = transform();
    const float dt = e.time().deltaTime;

    // Distance: whole metres, the fraction carried to the next frame, so the count
    // is the distance driven whatever the frame rate. It is measured on the road
    // plane: the rumble's bounce below is not driving.
    glm::vec3 p = t.position();
    // With 1.5 m driven per frame, the first frame counts 1 and carries 0.5, and the next counts 2
    // and carries 0. lastPosition is not updated during the intro, so the first frame after it
    // adds the whole intro drive at once.
    distanceCarry_ += static_cast<double>(glm::distance(glm::vec2(p.x, p.z), glm::vec2(lastPosition.x, lastPosition.z)));
    double whole = std::floor(distanceCarry_);
    runDistance += static_cast<float>(whole);
    distanceCarry_ -= whole;
    lastPosition = p;

    // Rumble
    if (carInitialSpeed > 10.0f) {
        // The height is drawn afresh from 0 to 0.05 rather than added to the old one, so the
        // bounce cannot lift the truck off the road over time.
        p.y = e.random().range(0.0f, kRumbleHeight);
        t.setPosition(p);
    }

    // Turn scale: gentle once the truck is past the road's edge.
    turnAngle = (p.x > roadBoundary || p.x < -roadBoundary) ? kSideTurnScale : carTurnAngle;

    // Steering by tilt
    const Input& in = Input::get();
    glm::vec3 acc = in.acceleration();
    // A device without a reading gives a zero vector, and normalizing that would put NaN into the
    // rotation and then the position.
    float nx = glm::dot(acc, acc) > 0.0f ? glm::normalize(acc).x : 0.0f;
    // The heading is set outright, not turned a little further each frame. A tilt of 0.5 gives a
    // yaw of 20 degrees on the road (0.5 * 40) but 5 past the edge (0.5 * 10).
    t.setEulerAngles({0.0f, nx * turnAngle, 0.0f});

    // Clamp to the road
    p = t.position();
    if (p.x > roadBoundary) t.setPosition({roadBoundary, p.y, p.z});
    if (p.x < -roadBoundary) t.setPosition({-roadBoundary, p.y, p.z});

    // Dead zones: the truck steers only while 5 <= |tilt| * 100 < 60.
    float pct = nx * 100.0f;
    // Within the dead zones the yaw just set is replaced by straight ahead. The largest yaw that
    // remains is therefore just under 24 degrees (0.6 * 40).
    if (pct >= 60.0f || (pct > 0.0f && pct < 5.0f)) t.setRotation(glm::quat(1, 0, 0, 0));
    if (pct <= -60.0f || (pct > -5.0f && pct < 0.0f)) t.setRotation(glm::quat(1, 0, 0, 0));

    // Keyboard: fixed side positions (Right wins when both are held).
    if (!PlatformInfo::isAndroid()) {
        // The key names are resolved once, on the first frame that gets here, and kept for the
        // life of the process.
        static const KeyCode kLeft = Input::keyFromName("Left");
        static const KeyCode kRight = Input::keyFromName("Right");
        if (in.key(kLeft)) {
            glm::vec3 q = t.position();
            t.setPosition({kKeyboardSideX, q.y, q.z});
        }
        if (in.key(kRight)) {
            glm::vec3 q = t.position();
            t.setPosition({-kKeyboardSideX, q.y, q.z});
        }
    }

    if (isCameraShaking) CameraShake(mainCamera.get());

    // The order matters: endBlinkingIfDue turns blinking into finished, and the three updates
    // below then move finished on in the same frame. The update functions also start the blinking,
    // so its first hidden frame is the next one.
    applyBlinking(dt);
    endBlinkingIfDue();
    updateStorm(dt);
    updateHollow(dt);
    updateJumbo(dt);
}

void carscript::CameraShake(GameObject* objCam) {
    if (!objCam) return;
    Random& r = gameObject().engine().random();
    // The offset is taken from where the camera is now, not from a stored rest position, so the
    // shakes add up unless something places the camera again.
    glm::vec3 p = objCam->transform().position();
    objCam->transform().setPosition({r.range(p.x - kCameraShake, p.x + kCameraShake),
                                     r.range(p.y - kCameraShake, p.y + kCameraShake),
                                     r.range(p.z - kCameraShake, p.z + kCameraShake)});
}

// Blinking and the power-up timers

void carscript::applyBlinking(float dt) {
    if (!isBlinking) return;
    flickerReset += dt;
    // At 0.1 s into a period, floor(0.1 - 0.125) is -1 and the truck is hidden; at 0.3 s,
    // floor(0.175) is 0 and it shows.
    bool visible = std::floor(std::fmod(flickerReset, kBlinkPeriod) - kBlinkHidden) >= 0.0f;
    setRenderersVisible(visible);
    BlinkingStartTime += dt;
}

void carscript::endBlinkingIfDue() {
    // BlinkingStartTime is not a moment but the seconds blinked so far, counting from 0 to
    // BlinkingEndTime. One count serves the three power-ups: one that runs out while another is
    // blinking joins that blink and ends with it.
    if (BlinkingStartTime < BlinkingEndTime) return;
    flickerReset = 0.0f;
    BlinkingStartTime = 0.0f;
    isBlinking = false;
    // The truck must be shown explicitly. The count ends just past 3 s, which is the start of a
    // new 0.5 s period and so in its hidden part.
    StopBlinking();
    if (hollowstatus == HollowStatus::blinking) hollowstatus = HollowStatus::finished;
    if (jumbostatus == JumboStatus::blinking) jumbostatus = JumboStatus::finished;
    if (stromstatus == StromStatus::blinking) stromstatus = StromStatus::finished;
}

void carscript::StopBlinking() { setRenderersVisible(true); }

void carscript::collectRenderers() {
    // Taken once, so objects attached to the truck later, such as the storm effect, are not in the
    // list and do not blink.
    carRenderers.clear();
    gameObject().getComponentsInChildren<Renderer>(carRenderers, true);
}

void carscript::setRenderersVisible(bool visible) {
    for (Renderer* r : carRenderers)
        if (r->gameObject().name() != kMuzzleFlash) r->setEnabled(visible);
}

void carscript::startHollowLook() {
    // The truck's own looks are kept, and the see-through ones wear its pictures.
    matTempBody = materialOf(goTruckBody.get());
    // The own looks must be read before the see-through ones are put on. One wheel stands for the
    // four: updateHollow later gives this material to each of them.
    matTempTyre = materialOf(goWheelFL.get());
    if (matHollowbody && matTempBody) matHollowbody->setMainTexture(matTempBody->mainTexture());
    if (matHollowtyre && matTempTyre) matHollowtyre->setMainTexture(matTempTyre->mainTexture());
    setMaterialOf(goTruckBody.get(), matHollowbody);
    setWheelsMaterial(matHollowtyre);
}

void carscript::updateStorm(float dt) {
    switch (stromstatus) {
        case StromStatus::FOV: {
            // The view narrows by 1 degree per frame, whatever the frame time, until it is back at
            // 60 or below; only then is the storm deactive.
            float fov = cameraFov(camMain.get()) - 1.0f;
            setCameraFov(camMain.get(), fov);
            if (fov <= kNormalFov) stromstatus = StromStatus::deactive;
            break;
        }
        case StromStatus::finished:
            stromstatus = StromStatus::FOV;
            setLightFlicker(false);
            break;
        case StromStatus::running: {
            isCameraShaking = true;
            carInitialSpeed = carPowerSpeed;
            float fov = cameraFov(camMain.get());
            // The test comes before the step, so a view that starts at 60 widens for 41 frames and
            // stops at 101, not at 100.
            if (fov <= kStormFovMax) setCameraFov(camMain.get(), fov + 1.0f);
            fStromPowerStartTimer += dt;
            break;
        }
        default: break;
    }
    // Only the running state advances this timer, and it is set back to 0 here, so this block runs
    // once per storm. The speed returns to carMaxSpeed, whatever it was before the pickup.
    if (fStromPowerStartTimer >= fStromPowerEndTimer) {
        isBlinking = true;
        gameObject().engine().destroy(goStormEffect.get());
        isCameraShaking = false;
        setLightFlicker(false);
        if (GameObject* p = goStromPower.get()) p->setActive(false);
        fStromPowerStartTimer = 0.0f;
        stromstatus = StromStatus::blinking;
        carInitialSpeed = carMaxSpeed;
    }
}

void carscript::updateHollow(float dt) {
    if (hollowstatus == HollowStatus::finished)
        hollowstatus = HollowStatus::deactive;
    else if (hollowstatus == HollowStatus::running)
        fHollowPowerStartTimer += dt;
    if (fHollowPowerStartTimer >= fHollowPowerEndTimer) {
        fHollowPowerStartTimer = 0.0f;
        hollowstatus = HollowStatus::blinking;
        // The own looks return at the start of the blinking, not at its end. A new hollow pickup
        // during the blinking therefore saves the right materials again.
        setMaterialOf(goTruckBody.get(), matTempBody);
        setWheelsMaterial(matTempTyre);
        isBlinking = true;
    }
}

void carscript::updateJumbo(float dt) {
    if (jumbostatus == JumboStatus::finished)
        jumbostatus = JumboStatus::deactive;
    else if (jumbostatus == JumboStatus::running)
        fJumboPowerStartTimer += dt;
    if (fJumboPowerStartTimer >= fJumboPowerEndTimer) {
        isBlinking = true;
        fJumboPowerStartTimer = 0.0f;
        // Shrinking takes 2 s and a full blink 3 s, so the truck is normally back to its usual
        // size before its shield ends.
        tweenScaleTo(gameObject(), glm::vec3(kTruckScale), 2.0f);
        jumbostatus = JumboStatus::blinking;
    }
}

void carscript::setLightFlicker(bool on) {
    if (GameObject* l = objLight.get())
        if (auto* f = l->getComponent<lightflicker>()) f->setEnabled(on);
}

void carscript::setWheelsMaterial(const MaterialPtr& m) {
    for (ObjectRef* w : {&goWheelFL, &goWheelFR, &goWheelRL, &goWheelRR}) setMaterialOf(w->get(), m);
}

// Contacts

void carscript::onTriggerEnter(Collider& other) { triggerEntered(objectOf(other)); }

void carscript::onCollisionEnter(const Collision& collision) {
    if (GameObject* o = collidingObject(collision)) collidedWith(*o);
}

void carscript::triggerEntered(GameObject& other) {
    if (isGameOver) return;
    const std::string& N = other.name();
    const std::string& T = other.tag();
    GameObject* ui = objGamePlayUI.get();

    // Difficulty markers: each starts its stage and lays the next marker.
    const bool marker = N == "lowdiff(Clone)" || N == "middiff(Clone)" || N == "highdiff(Clone)";
    // Without the HUD object the marker is not remembered either, so a later entry can still start
    // the stage. Only the last marker's id is kept, which is enough to ignore repeated entries
    // into the same one.
    if (ui && marker && other.id() != stageMarker_) {
        stageMarker_ = other.id();
        if (N == "lowdiff(Clone)") ui->sendMessage("ChangeDifficulty", std::string("mid"), SendMode::Required);
        else if (N == "middiff(Clone)") ui->sendMessage("ChangeDifficulty", std::string("high"), SendMode::Required);
        else if (N == "highdiff(Clone)") ui->sendMessage("ChangeDifficulty", std::string("low"), SendMode::Required);
    }

    Log::info((LogLine() << "Collision Tag = " << T).view());

    if (T == "tagCash") {
        // The position is copied before the coin goes back to its pool. The effect appears 3.5 m
        // up and 11 m further along -z, ahead of the moving truck.
        glm::vec3 at = other.transform().position();
        other.setActive(false);  // back to its pool
        playSound(sounds::coincollect);
        gameObject().engine().instantiate("prefabs/Collect/Hit_04", at + glm::vec3(0.0f, 3.5f, -11.0f),
                                          glm::quat(1, 0, 0, 0));
        addPoints();
        return;
    }
    if (T == "tagPowers") {
        // The pickup is not switched off here. A second entry by another part of the truck finds
        // the status already running and returns, so the effects start once; the timer is not
        // extended.
        pickUpPower(other);
        return;
    }
    if (T == "tagAmmos") pickUpAmmo(other);
}

void carscript::pickUpPower(GameObject& power) {
    Engine& e = gameObject().engine();
    const std::string& N = power.name();
    if (N == "power_strom") {
        if (stromstatus == StromStatus::running) return;
        setLightFlicker(true);
        playSound(sounds::nitro);
        stromstatus = StromStatus::running;
        if (GameObject* p = goStromPower.get()) p->setActive(true);
        glm::vec3 tp = transform().position();
        // Kept in goStormEffect so that updateStorm can destroy it when the storm ends; as a child
        // of the truck it travels along until then.
        if (GameObject* fx = e.instantiate("prefabs/Effects/power/stormeffect", {tp.x, 0.0f, tp.z}, glm::quat(1, 0, 0, 0))) {
            fx->setName("stormeffect");
            fx->transform().setParent(&transform(), true);
            goStormEffect = fx;
        }
        // Set here as well as in updateStorm, so a physics step before the next update already
        // moves at storm speed.
        carInitialSpeed = carPowerSpeed;
    } else if (N == "power_hollow") {
        if (hollowstatus == HollowStatus::running) return;
        playSound(sounds::jumbocollect);
        hollowstatus = HollowStatus::running;
        startHollowLook();
    } else if (N == "power_jumbo") {
        if (jumbostatus == JumboStatus::running) return;
        playSound(sounds::jumbocollect);
        jumbostatus = JumboStatus::running;
        // punchScale gives the punch 0.3 s before it starts the tween to the jumbo size;
        // updateJumbo brings the size back when the time is up.
        startRoutine("punchScale");
        e.instantiate("prefabs/Effects/power/jumbo", transform().position() + glm::vec3(0.0f, 5.0f, 0.0f),
                      glm::quat(1, 0, 0, 0));
    }
}

void carscript::pickUpAmmo(GameObject& ammo) {
    Engine& e = gameObject().engine();
    playSound(sounds::ammocollect);
    ammo.setActive(false);
    // A created pickup (not a pool member) would otherwise stay behind, inactive, for the
    // rest of the run: nothing else ever destroys an inactive object.
    if (auto* r = ammo.getComponent<removeobjects>(); !r || !r->isFromPool) e.destroy(&ammo);
    const std::string& N = ammo.name();
    GameObject* ui = objGamePlayUI.get();
    // Gives null for a mount the truck does not have. With a single weapon, a grenade pickup adds
    // no ammunition but the HUD still gets its message.
    auto weapon = [&](std::size_t i) { return i < listOfWeapons.size() ? listOfWeapons[i].get() : nullptr; };
    if (N == "ammo_bullet_MG(Clone)" || N == "ammo_bullet_TG(Clone)" || N == "ammo_bullet_SG(Clone)") {
        if (GameObject* w = weapon(0)) w->sendMessage("AddBullets", 10);
        if (ui) ui->sendMessage("BulletCounterRight");
    } else if (N == "ammo_grenade(Clone)" || N == "ammo_missile(Clone)" || N == "ammo_rocket(Clone)") {
        if (GameObject* w = weapon(1)) w->sendMessage("AddBullets", 10);
        if (ui) ui->sendMessage("BulletCounterLeft");
    }
    e.instantiate("prefabs/Effects/power/cylinder15", transform().position(), glm::quat(1, 0, 0, 0));
}

void carscript::collidedWith(GameObject& other) {
    if (isGameOver) return;
    for (const DamageRow& row : kDamage)
        if (other.name() == row.name) {
            DamageTally::Source source = DamageTally::Source::other;
            DamageTally::projectileSource(row.name, source);
            // Marks the source for as long as this object lives; DecreasePlayerLife reads it
            // through DamageTally::current(). It needs its name: an unnamed temporary would be
            // gone before the call.
            DamageTally::Scope hitBy(source);
            if (cntPlayerLife > 0.0f) DecreasePlayerLife(row.damage);
            return;
        }
}

// Life and death

void carscript::DecreasePlayerLife(float damage) {
    // Tested before the tally, so a hit taken under a shield costs no life and is not counted as
    // damage.
    if (anyPowerUpShielding()) return;
    DamageTally::add(DamageTally::current(), damage);
    Log::info((LogLine() << "Cnt Life = " << cntPlayerLife).view());
    Log::info((LogLine() << "Cnt Damage = " << damage).view());
    a -= damage;
    // The member holds the real life and the static is a copy for other code, overwritten at each
    // hit. Two rockets take it from 1 to 0.5 to 0, and 0 is death.
    cntPlayerLife = a;
    if (GameObject* ui = objGamePlayUI.get()) ui->sendMessage("LifebarMinus", damage);
    if (cntPlayerLife > 0.0f) return;
    float L = runDistance * kMetresToNauticalMiles;
    // The record is compared and stored in nautical miles, not metres: 9260 m is stored as about
    // 5.
    if (StoredSettings::GetFloat(keys::longestfight) < L) StoredSettings::SetFloat(keys::longestfight, L);
    startRoutine("DetonatePlayer");
    StoredSettings::SetInt(keys::achievement_cash, achievementCash);
    // Stops onUpdate, onPhysicsStep and both contact handlers, so further contacts cannot start a
    // second death. DetonatePlayer does not test it and plays on.
    isGameOver = true;
}

void carscript::addPoints() {
    collectedPoints += cashValueIncrement;
    achievementCash = StoredSettings::SaturatingAdd(achievementCash, cashValueIncrement);
    StoredSettings::AddInt(keys::totalearning, cashValueIncrement);
    cashValue = StoredSettings::AddInt(keys::totalcash, cashValueIncrement);
}

Routine carscript::punchScale() {
    tweenPunchScale(gameObject(), glm::vec3(kJumboScale));
    co_await wait(0.3f);
    tweenScaleTo(gameObject(), glm::vec3(kJumboScale), -1.0f);
}

Routine carscript::DetonatePlayer() {
    Engine& e = gameObject().engine();
    ChangeCameraShot();
    stopSound(sounds::bg);
    glm::vec3 tp = transform().position();
    if (GameObject* x = playerExplosion.get()) {
        // The height is fixed rather than taken from the truck, whose own y changes with the
        // rumble.
        x->transform().setPosition({tp.x, 2.5f, tp.z});
        x->setActive(true);
    }
    co_await wait(1.5f);
    if (GameObject* x = playerExplosion.get()) x->setActive(false);
    tp = transform().position();
    e.instantiate("Prefabs/Effects/explosions/bigexplosion", {tp.x, 1.5f, tp.z}, transform().rotation());
    // The death view closes 2.5 s after the fatal hit: 1.5 s of the first explosion and 1 s after
    // the second.
    invoke("StopCameraShot", 1.0f);
}

void carscript::ChangeCameraShot() {
    // An empty list must stop here, because the draw below would still yield an index into it.
    if (cameraShot.empty()) return;
    int i = gameObject().engine().random().range(0, static_cast<int>(cameraShot.size()));
    setCameraEnabled(cameraShot[static_cast<std::size_t>(i)].get(), true);
}

void carscript::StopCameraShot() {
    // The drawn index is not kept, so the whole list is switched off.
    for (const ObjectRef& c : cameraShot) setCameraEnabled(c.get(), false);
}

// Firing, for scene bindings

void carscript::Start_Machinegun() { gameObject().sendMessage("Fire"); }

// The mount is looked up by name at each call, so no reference to it has to be kept; if none is
// found, nothing is fired.
void carscript::Start_Machinegun_Primary() {
    if (GameObject* w = gameObject().engine().find("Weapon_Primary")) w->sendMessage("Fire_Primary");
}

void carscript::Start_Machinegun_Seconday() {
    // A truck with one weapon has no secondary mount: nothing to fire, nothing to report.
    if (GameObject* w = gameObject().engine().findIfPresent("Weapon_Secondary")) w->sendMessage("Fire_Secondary");
}

}  // namespace gr
