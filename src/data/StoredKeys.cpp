/*
 * Builds the locked-flag keys and writes the starting statistics over whatever is stored.
 */
#include "data/StoredKeys.h"

#include "data/CommonFunctions.h"
#include "data/StoredSettings.h"

namespace gr::keys {

std::string truckLocked(int n) { return CommonFunctions::truckKey(n, "locked"); }

void writeFirstStartStatistics() {
    StoredSettings::SetFloat(longestfight, 0.0f);
    StoredSettings::SetInt(enemiesdestroyed, 0);
    // One truck counts as owned because the catalogue starts with truck 0 unlocked.
    StoredSettings::SetInt(trucksunlocked, 1);
    StoredSettings::SetInt(totalfights, 0);
    StoredSettings::SetInt(totalearning, 1000);
    StoredSettings::SetInt(totalexpense, 0);
}

}  // namespace gr::keys
