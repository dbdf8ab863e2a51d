/*
 * Clamps a requested level before storing and forwarding it; with no output attached, the stored
 * value waits for attach().
 */
#include "services/MasterVolume.h"

#include <algorithm>

namespace gr {

void MasterVolume::set(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->setMasterVolume(volume_);
}

void MasterVolume::attach(IMasterVolumeOutput* output) {
    output_ = output;
    if (output_) output_->setMasterVolume(volume_);
}

}  // namespace gr
