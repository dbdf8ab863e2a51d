/*
 * Lets frame time add up until it passes Duration.
 */
#include "animation/SleepKeyFrame.h"

#include "animation/AnimationClock.h"

namespace gr {

bool SleepKeyFrame::Update() {
    Elapsed += AnimationClock::frameTime();
    return Elapsed <= Duration;
}

}  // namespace gr
