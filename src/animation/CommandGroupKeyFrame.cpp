/*
 * Executes the commands in list order, passing over empty ones.
 */
#include "animation/CommandGroupKeyFrame.h"

namespace gr {

void CommandGroupKeyFrame::Start() {
    for (const Animate::Command& c : Commands)
        if (c) c->Execute();
}

}  // namespace gr
