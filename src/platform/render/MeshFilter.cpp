/*
 * Offers the mesh field to scenes and, when the filter is destroyed, has the object's MeshRenderer
 * drop its cached pointer before that dangles.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFields.h"

namespace gr {

void MeshFilter::registerType(TypeRegistry& r) { r.add<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::mesh_); }

void MeshFilter::onDestroy() {
    if (auto* mr = gameObject().getComponent<MeshRenderer>()) mr->forgetFilter(this);
}

}  // namespace gr
