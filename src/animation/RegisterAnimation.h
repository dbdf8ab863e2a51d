#pragma once

namespace gr {
class TypeRegistry;
// The animation framework's components: the scheduler, sprites, their
// container and the tween player.
void registerAnimationComponents(TypeRegistry& registry);
}  // namespace gr
