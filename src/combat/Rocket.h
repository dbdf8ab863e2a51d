#pragma once
// A rocket made from a template (not pooled): its impact slows the truck to a
// crawl, leaves an explosion on the ground and removes the rocket, switching
// back from a chase view to the main camera.

#include <string>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class Rocket : public Component {
public:
    static constexpr float kImpactSpeed = 50.0f;    // the truck's speed after an impact
    static constexpr float kExplosionHeight = 0.7f;  // where its explosion sits above the road

    std::string explosion;  // template of the explosion

    static void registerType(TypeRegistry& registry);
    void onPrepare() override;

    void Kill();
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace gr
