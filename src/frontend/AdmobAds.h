#pragma once
// The rewarded video behind the truck selection's free-cash button: a video
// is loaded on the first frame; pressing the button shows a loaded one (or
// starts a load, and the player presses again later). Watching it to the end
// with the reward type "Reward" credits 100 cash to the stored total and to
// the live truck selection.

#include "platform/core/Component.h"
#include "platform/services/AdRequest.h"

namespace gr {

class RewardedVideoService;
class TypeRegistry;
struct AdReward;

class AdmobAds : public Component {
public:
    static constexpr int kRewardCash = 100;

    static inline AdmobAds* _instance = nullptr;
    static inline int cash = 0;

    static void registerType(TypeRegistry& registry);

    RewardedVideoService* rewardBasedVideo = nullptr;
    AdRequest AdmobrewardVideo = AdRequest::defaults();

    void showVideoAd();
    void LoadAdmobVideo();
    void showAdmobRewardVideoAd();

    void HandleRewardBasedVideoRewarded(const AdReward& reward);

    void onEnable() override;
    void onFirstFrame() override;
    void onDestroy() override;
};

}  // namespace gr
