#pragma once
// Scene data for RenderSettings: fog, fogColor, fogMode, fogStart, fogEnd,
// fogDensity, ambientLight, skybox (a material), haloStrength. Applied when the
// object is created; the defaults come back when it is destroyed (scene unload).

#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

namespace gr {

class TypeRegistry;

class RenderSettingsComponent : public Component {
public:
    static void registerType(TypeRegistry& registry);

    void onCreate() override;
    void onDestroy() override;

private:
    FogSettings fog_;
    Color ambient_{0.36f, 0.38f, 0.42f, 1.0f};
    MaterialPtr skybox_;
    float haloStrength_ = 0.5f;
    static inline const RenderSettingsComponent* applied_ = nullptr;  // the one whose values are in force
};

}  // namespace gr
