#pragma once

namespace gr {

class TypeRegistry;

// The report section "services": the ad and game-services events so far.
void registerPlatformServices(TypeRegistry& registry);

}  // namespace gr
