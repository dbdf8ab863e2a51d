#pragma once
// A loading scene's component: on its first frame it loads the scene named by
// ToScene. Nothing in the game sets ToScene or ships a scene holding it; it is
// kept for a scene that wants a loading step between two heavy scenes.

#include <string>

#include "platform/core/Component.h"

namespace gr {

class TypeRegistry;

class loading : public Component {
public:
    static inline std::string ToScene;

    static void registerType(TypeRegistry& registry);

    void onFirstFrame() override;
};

}  // namespace gr
