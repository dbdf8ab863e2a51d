#pragma once
// Recycles what the truck has left behind: an object 56 m or more behind the
// main camera is switched off in that frame. DestroyTimed hides it and removes
// it after a delay: back to its pool when it has one, destroyed otherwise.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class GameObjectPool;
class TypeRegistry;

class AutoDestruct : public Component {
public:
    static constexpr float kBehindCamera = 56.0f;  // metres behind the camera, out of sight

    float timeOut = 1.0f;         // kept for the templates; no behaviour
    bool detachChildren = false;
    GameObjectPool* pool = nullptr;  // set by code: scenes cannot name a pool

    static void registerType(TypeRegistry& registry);

    void DestroyTimed(float delay);
    void DestroyNow();

    void onFirstFrame() override;
    void onUpdate() override;

private:
    ObjectRef mainCamera;
};

}  // namespace gr
