#include "sceneutil/RegisterSceneutil.h"

#include "platform/core/TypeRegistry.h"

namespace gr {

void registerSceneutilComponents(TypeRegistry&) {}

}  // namespace gr
