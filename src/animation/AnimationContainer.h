#pragma once
// The one scene-wide component that ticks every playing sprite once per frame.
// Sprites join its list when they start playing and leave when they stop; a
// sprite that stops while the list is walked leaves at the end of the walk
// (and stays if it starts again before then), and sprites started during the
// walk are ticked in the same walk.

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"

namespace gr {

class Animation2D;

class AnimationContainer : public Component {
public:
    static constexpr std::size_t kReservedSprites = 256;  // sprites playing at once before the lists grow

    AnimationContainer();
    ~AnimationContainer() override;

    // The container of the loaded scenes; when there is none, a new object
    // "AnimationContainer" carrying one is made. The cache is dropped when the
    // container is destroyed, so a scene loaded later finds its own.
    static AnimationContainer* Instance();
    // The cached container, never making one (for sprites leaving it).
    static AnimationContainer* Existing() { return instance; }

    void AddAnimation2D(Animation2D& s);
    void RemoveAnimation2D(Animation2D& s);
    // A sprite being destroyed: out of both lists at once, even inside the walk.
    void Forget(Animation2D& s);

    bool InLoop() const { return loopIndex >= 0; }
    const std::vector<Animation2D*>& AnimationList() const { return animationList; }

    bool AllowInterpolations = false;

    void onUpdate() override;
    void onDestroy() override;

    int loopIndex = -1;
    std::vector<Animation2D*> animationList;
    std::vector<Animation2D*> toBeRemoved;

private:
    static AnimationContainer* instance;
    bool holesInList_ = false;  // Forget during the walk left null entries
};

}  // namespace gr
