#pragma once
// The shared loader of the string table: one live manager survives scene loads.

#include "localization/ChangeEvent.h"
#include "localization/StringTable.h"
#include "platform/core/Component.h"

namespace gr {

class LocalizationManager : public Component {
public:
    static inline LocalizationManager* instance = nullptr;
    static ChangeEvent& Onchangetextformenu();

    StringTable table;  // quests, strKey, strConvertEn, strConvertZh

    void LoadLocalizedText(std::string str);

    void onEnable() override;
    void onFirstFrame() override;
    void onDestroy() override;
};

}  // namespace gr
