#pragma once
// A grenade made from a template (not pooled): thrown along its forward axis
// at start-up, gone after its lifetime; on impact it leaves an explosion,
// reports "ImHit" (owner, damage) up the hierarchy of what it hit, pushes a
// rigid body it hit, and removes itself. Damage and push stay 0 unless the
// thrower calls SetUp.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class Grenade : public Component {
public:
    float lifetime = 10.0f;
    std::string explosion;  // template of the explosion
    float damage = 0.0f;
    float impactForce = 0.0f;
    float maxInaccuracy = 2.0f;       // kept for the templates; no behaviour
    float variableInaccuracy = 0.2f;  // kept for the templates; no behaviour
    float speed = 75.0f;

    static void registerType(TypeRegistry& registry);
    void onPrepare() override;

    // info: [damage, impact force]
    void SetUp(const std::vector<float>& info);
    void setPlayer(std::string pName) { ownersName = std::move(pName); }

    void onFirstFrame() override;
    void onCollisionEnter(const Collision& collision) override;

    const std::array<std::string, 2>& info() const { return grenadeInfo; }
    const std::string& owner() const { return ownersName; }

private:
    static constexpr std::size_t kNumberText = 32;  // "%g" of any float: sign, 6 digits, point, exponent
    glm::vec3 velocity{0.0f}, direction{0.0f};
    std::string ownersName;
    std::array<std::string, 2> grenadeInfo;
    bool hit_ = false;  // one impact per grenade (its destruction waits for the end of the frame)
};

}  // namespace gr
