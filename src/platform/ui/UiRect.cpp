/*
 * Registers the serialised names of a UI rectangle's placement fields, each bound directly to its
 * member.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/TypeRegistry.h"

namespace gr {

void UiRect::registerType(TypeRegistry& r) {
    r.add<UiRect>("UiRect")
        .field("size", &UiRect::size_)
        .field("anchor", &UiRect::anchor_)
        .field("pivot", &UiRect::pivot_)
        .field("stretch", &UiRect::stretch_);
}

}  // namespace gr
