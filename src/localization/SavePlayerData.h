#pragma once
// Holds the current language record. The record stays the process-wide current
// one after the component's scene is unloaded.

#include "localization/LaunguageNameListData.h"
#include "platform/core/Component.h"

namespace gr {

class SavePlayerData : public Component {
public:
    static inline SavePlayerData* _instacne = nullptr;

    // The current record, kept for the whole process.
    static LaunguageNameListData& record();
    static const std::string& currentLanguage() { return record().launguageName; }

    void SetLaunguaeNameData();
    void ResetData();
    void btnBack();

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;
};

}  // namespace gr
