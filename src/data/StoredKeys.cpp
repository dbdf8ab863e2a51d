#include "data/StoredKeys.h"

#include "data/CommonFunctions.h"

namespace gr::keys {

std::string truckLocked(int n) { return CommonFunctions::truckKey(n, "locked"); }

}  // namespace gr::keys
