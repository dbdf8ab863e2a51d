#include "frontend/RegisterFrontend.h"

#include "frontend/CompanySplash.h"
#include "frontend/FadeSplash.h"
#include "frontend/RotateModel.h"
#include "frontend/VideoPlay.h"
#include "frontend/loading.h"
#include "frontend/story_0.h"
#include "frontend/story_1.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerFrontend(TypeRegistry& registry) {
    VideoPlay::registerType(registry);
    CompanySplash::registerType(registry);
    FadeSplash::registerType(registry);
    loading::registerType(registry);
    story_0::registerType(registry);
    story_1::registerType(registry);
    RotateModel::registerType(registry);
}

}  // namespace gr
