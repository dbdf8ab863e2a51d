#include "frontend/loading.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void loading::registerType(TypeRegistry& registry) { registry.add<loading>("loading"); }

void loading::onFirstFrame() {
    if (ToScene.empty()) {
        // Loading "" would only fail later with a vaguer line; stay here and say why.
        Log::error("LOADING: [" + gameObject().path() + "] no scene to load (ToScene is empty)");
        return;
    }
    gameObject().engine().loadScene(ToScene);
}

}  // namespace gr
