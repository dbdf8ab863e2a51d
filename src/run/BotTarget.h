#pragma once
// What demo mode asks of an enemy it may shoot: how many more hits of the
// truck's bullets it takes (0 once it is done for, or cannot be destroyed at
// all). The enemy component implements it; the bot finds it with
// getComponentInChildren<BotTarget>().

#include <glm/vec3.hpp>

namespace gr {

class BotTarget {
public:
    virtual ~BotTarget() = default;
    virtual int hitsToDestroy() const = 0;
    // Where a shot should pass to hit it (world).
    virtual glm::vec3 aimPoint() const = 0;
};

}  // namespace gr
