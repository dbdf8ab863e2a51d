#pragma once
// A real engine with a real Bullet world, the headless backend's input, a
// camera whose world units are screen pixels (orthographic, 1280 x 720, world
// x, y = screen x, y at depth 0) and a touch dispatcher; helpers to feed
// fingers and the mouse, and a recorder of every touch event it hears.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "input/DragObserver.h"
#include "input/ObserverCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/window/Backend.h"
#include "platform/window/Screen.h"

namespace gr::test {

// Writes down every touch event as "<target>:<event>" ("btnA:TouchDown",
// "nc:TouchUp"), with the slot's state at that moment.
struct TouchRecorder {
    struct Heard {
        std::string what;
        int touchId;
        int fingerId;
        FingerState state;
        bool running;
        glm::vec3 lastPos;
    };
    std::vector<Heard> heard;

    void listen(ObserverCollider& c) {
        const std::string n = c.gameObject().name();
        c.TouchDown.subscribe([this, n](ObserverTouch& t) { add(n + ":TouchDown", t); });
        c.TouchUp.subscribe([this, n](ObserverTouch& t) { add(n + ":TouchUp", t); });
        c.BeginMove.subscribe([this, n](ObserverTouch& t) { add(n + ":BeginMove", t); });
        c.Moving.subscribe([this, n](ObserverTouch& t) { add(n + ":Moving", t); });
        c.EndMove.subscribe([this, n](ObserverTouch& t) { add(n + ":EndMove", t); });
    }
    void listenNC(DragObserver& d) {
        d.NCTouchDown.subscribe([this](ObserverTouch& t) { add("nc:TouchDown", t); });
        d.NCTouchUp.subscribe([this](ObserverTouch& t) { add("nc:TouchUp", t); });
        d.NCBeginMove.subscribe([this](ObserverTouch& t) { add("nc:BeginMove", t); });
        d.NCMoving.subscribe([this](ObserverTouch& t) { add("nc:Moving", t); });
        d.NCEndMove.subscribe([this](ObserverTouch& t) { add("nc:EndMove", t); });
    }
    void add(const std::string& what, ObserverTouch& t) {
        heard.push_back({what, t.TouchId, t.FingerId, t.CurrentState, t.Running, t.LastPos});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.what);
        return out;
    }
    void clear() { heard.clear(); }
};

// The dispatcher's scene fields.
struct ObserverDef {
    bool emulateMouse = false;
    bool usePhysics = false;
    bool useObserverColliders = true;
    int layerMask = -1;
    bool withCamera = true;
};

class TouchTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PhysicsWorld world;  // declared first: it outlives the engine
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Backend> backend_;
    TouchRecorder rec;
    Camera* cam = nullptr;
    DragObserver* observer = nullptr;

    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
        Input::get().reset();
        rec.clear();
        cam = nullptr;
        observer = nullptr;
        engine_ = std::make_unique<Engine>();
        engine_->setPhysics(&world);
        backend_ = makeHeadlessBackend();
        std::string error;
        BackendDef def;  // 1280 x 720
        backend_->open(def, error);
        backend_->attach(*engine_);
    }
    void TearDown() override {
        backend_->detach(*engine_);
        engine_.reset();
        Input::get().reset();
        PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
        Log::setQuiet(false);
    }

    Engine& engine() { return *engine_; }

    // The camera: orthographic, half height 360, centred on (640, 360), looking along +z from z = -100.
    Camera& makeCamera() {
        GameObject* o = engine().createObject("TouchCam");
        o->transform().setPosition({640.0f, 360.0f, -100.0f});
        cam = &o->addComponent<Camera>();
        cam->setOrthographic(true);
        cam->setOrthographicSize(360.0f);
        cam->setClipPlanes(0.3f, 1000.0f);
        return *cam;
    }

    // The dispatcher, with its scene fields set before it is created (as a scene load does).
    DragObserver& makeObserver(const ObserverDef& d = {}) {
        if (!cam && d.withCamera) makeCamera();
        GameObject* o = engine().createObject("DragObserver");
        o->setActive(false);
        observer = &o->addComponent<DragObserver>();
        observer->EmulateMouse = d.emulateMouse;
        observer->UsePhysics = d.usePhysics;
        observer->UseObserverColliders = d.useObserverColliders;
        observer->LayerMask = d.layerMask;
        if (d.withCamera) observer->Cam = cam;
        o->setActive(true);
        rec.listenNC(*observer);
        return *observer;
    }

    // A touchable object: box centred on the object, size in world units (= pixels).
    ObserverCollider& button(const std::string& name, glm::vec3 at, glm::vec2 size, int layer = 0) {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        auto& c = o->addComponent<ObserverCollider>();
        c.ColliderSize = {size.x, size.y, 0.0f};
        rec.listen(c);
        return c;
    }
    // A touchable object found only by the physics ray: a Bullet box, no bounds box.
    // (Out of line: the physics box header cannot meet the renderer's in one file.)
    ObserverCollider& solid(const std::string& name, glm::vec3 at, glm::vec3 size, int layer = 0);

    void frame() { engine().runFrame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Feeds one change of a finger and runs the frame that sees it.
    void down(int finger, glm::vec2 at) {
        Input::get().feedTouch(finger, at, true, false);
        frame();
    }
    void move(int finger, glm::vec2 to) {
        Input::get().feedTouch(finger, to, false, false);
        frame();
    }
    void up(int finger, glm::vec2 at) {
        Input::get().feedTouch(finger, at, false, true);
        frame();
    }
    ObserverTouch& slot(int i) { return observer->Touches[static_cast<std::size_t>(i)]; }
};

}  // namespace gr::test
