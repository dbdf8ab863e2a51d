#pragma once
// The splash with three pictures, one for each family of screen shapes: the
// one that fits the aspect ratio is shown and faded in over three seconds, the
// screen is saved as "splash.png" in the data folder (a phone shows it while
// the game starts next time), and two seconds later the main menu follows.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class FadeSplash : public Component {
public:
    static constexpr float kFadeSeconds = 3.0f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr const char* kScreenshot = "splash.png";

    enum class Picture { iPhone4, iPhone5, iPad };

    static void registerType(TypeRegistry& registry);

    // The picture for a width / height ratio: up to 1.5 the narrow one, 1.6 to
    // 1.7 the middle one, everything else (between 1.5 and 1.6, above 1.7) the wide one.
    static Picture choose(float aspect);
    static const char* pictureName(Picture p);

    ObjectRef trSplashiPhone4;
    ObjectRef trSplashiPhone5;
    ObjectRef trSplashiPad;

    void onCreate() override;
    void onFirstFrame() override;
    void done();
    Routine LoadScene();

    GameObject* chosen() const;

private:
    ObjectRef& pictureRef(Picture p);
};

}  // namespace gr
