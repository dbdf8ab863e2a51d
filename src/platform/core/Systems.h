#pragma once
// The engine's view of its subsystems. Each has a real backend and, where
// tests need one, a headless one; the engine calls them at fixed points of the
// frame (Engine::runFrame) and never knows which backend it has.

namespace gr {

class Engine;
class GameObject;

class IInputSystem {
public:
    virtual ~IInputSystem() = default;
    virtual void poll(Engine& engine) = 0;
};

class IPhysicsSystem {
public:
    virtual ~IPhysicsSystem() = default;
    // One fixed step of the simulation, after the components' physics-step callbacks.
    virtual void step(float dt) = 0;
    // Trigger enter/exit and collision enter of that step, to every component of both objects.
    virtual void dispatchContacts() = 0;
    // Contacts of an object that left the scene end cleanly.
    virtual void objectDeactivated(GameObject&) {}
    virtual void objectDestroyed(GameObject&) {}
};

class IRenderSystem {
public:
    virtual ~IRenderSystem() = default;
    // Cameras by depth, the UI, then the immediate-mode overlay passes.
    virtual void render(Engine& engine) = 0;
};

// Engine services that advance every frame after the components' updates
// (the tween services, sound bookkeeping).
class IFrameService {
public:
    virtual ~IFrameService() = default;
    virtual void update(Engine& engine) = 0;
    virtual void objectDestroyed(GameObject&) {}
    virtual void sceneUnloaded(Engine&) {}
};

}  // namespace gr
