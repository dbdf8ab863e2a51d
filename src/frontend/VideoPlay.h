#pragma once
// The start scene's one job: play the intro movie full screen (a tap, click or
// key ends it), then go on to the splash. A missing or broken movie is logged
// by the player and the splash follows at once.

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class VideoPlay : public Component {
public:
    static constexpr const char* kMovie = "kestrum.m4v";
    static constexpr const char* kNextScene = "Splash";

    static void registerType(TypeRegistry& registry);

    void onFirstFrame() override;
    Routine PlayMovie();
};

}  // namespace gr
