// CommonFunctions: the loading overlay of scene changes and the internet check.
#include "data/CommonFunctions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"

namespace gr {

void CommonFunctions::ShowLoading(GameObject* goLoading, GameObject* goToHide) {
    if (goLoading)
        goLoading->setActive(true);
    else
        Log::error("ShowLoading: no loading overlay object given");
    if (goToHide) goToHide->setActive(false);
}

bool CommonFunctions::CheckInternetConnection() { return PlatformInfo::internetReachable(); }

}  // namespace gr
