#pragma once
// A one-picture splash: the picture fades in over two seconds, then the main menu.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class CompanySplash : public Component {
public:
    static constexpr float kFadeSeconds = 2.0f;

    static void registerType(TypeRegistry& registry);

    ObjectRef trSplashiPad;  // the picture (starts invisible)

    void onCreate() override;
    void onFirstFrame() override;
    void done();
};

}  // namespace gr
