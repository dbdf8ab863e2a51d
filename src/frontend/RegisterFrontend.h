#pragma once

namespace gr {
class TypeRegistry;
// The front end's components (movie, splash, menu, truck selection, story) and its report section.
void registerFrontend(TypeRegistry& registry);
}  // namespace gr
