#pragma once
// The thunderstorm of the storm power-up, on "Directional_light": while the
// component is enabled the scene is dark, and every `time` seconds a flash of
// random brightness lasts 2 s, with a thunder clap. Disabled, the light is back
// to daylight. The truck switches it on and off.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class lightflicker : public Component {
public:
    static constexpr float kDaylight = 0.82f;     // intensity with no storm
    static constexpr float kFlashSeconds = 2.0f;  // length of one flash

    ObjectRef auThunder;  // the thunder's sound object

    static void registerType(TypeRegistry& registry);

    void startFlicker();
    void stopFlicker();

    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;

    bool flashing() const { return doFlicker; }
    bool switchedOff() const { return isDisabled; }

private:
    float time = 4.0f;  // interval between flashes
    float min = 0.1f, max = 2.5f;
    float smoothTime = 10.0f;
    bool doFlicker = false;
    bool isDisabled = false;
};

}  // namespace gr
