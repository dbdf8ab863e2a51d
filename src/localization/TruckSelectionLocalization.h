#pragma once
// The truck selection's table holder.

#include "localization/LocalizationHolder.h"

namespace gr {

using TruckSelectionChangeText = ChangeEvent;

class TruckSelectionLocalization : public LocalizationHolder<TruckSelectionLocalization> {
public:
    static TruckSelectionChangeText& OnTruckSelectionchangetext() { return changeEvent(); }
    // Saved through the live SavePlayerData.
    void saveRecord();
};

}  // namespace gr
