#pragma once
// A shell of a template launcher (made as a copy, not pooled): pushed down the
// road toward the truck at start-up; on impact it slows the truck, leaves an
// explosion facing out of the surface, switches off what it hit (unless that is
// the road, the ground or the truck) and removes itself.

#include <string>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class sentryBullets : public Component {
public:
    static constexpr int kMinPush = 5000;  // push range, newtons for one physics step
    static constexpr int kMaxPush = 7000;

    std::string explosion;  // template

    static void registerType(TypeRegistry& registry);
    void onPrepare() override;

    void Kill();
    void onFirstFrame() override;
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace gr
