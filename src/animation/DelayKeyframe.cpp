/*
 * Sums frame times; a zero Delay completes in the first update.
 */
#include "animation/DelayKeyframe.h"

#include "animation/AnimationClock.h"

namespace gr {

bool DelayKeyframe::Update() {
    elapsed += AnimationClock::frameTime();
    return elapsed < Delay;
}

}  // namespace gr
