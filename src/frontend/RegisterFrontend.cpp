/*
 * Enters the front end's component types in the type registry and adds the "frontend" report
 * section. A new component needs a line here besides its own registerType, or its names never
 * reach the registry.
 */
#include "frontend/RegisterFrontend.h"

#include "frontend/AdmobAds.h"
#include "frontend/CompanySplash.h"
#include "frontend/FrontendReport.h"
#include "frontend/FadeSplash.h"
#include "frontend/MainMenuUI.h"
#include "frontend/RotateModel.h"
#include "frontend/RenderScaleButton.h"
#include "frontend/StoryButton.h"
#include "frontend/TruckSelection.h"
#include "frontend/VideoPlay.h"
#include "frontend/loading.h"
#include "frontend/story_0.h"
#include "frontend/story_1.h"
#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

void registerFrontend(TypeRegistry& registry) {
    VideoPlay::registerType(registry);
    CompanySplash::registerType(registry);
    FadeSplash::registerType(registry);
    loading::registerType(registry);
    MainMenuUI::registerType(registry);
    TruckSelection::registerType(registry);
    RotateModel::registerType(registry);
    StoryButton::registerType(registry);
    RenderScaleButton::registerType(registry);
    AdmobAds::registerType(registry);
    story_0::registerType(registry);
    story_1::registerType(registry);
    // Only the function is handed over here; it runs when a report is written, so it describes the
    // state of that moment.
    ReportSections::add("frontend", writeFrontendReport);
}

}  // namespace gr
