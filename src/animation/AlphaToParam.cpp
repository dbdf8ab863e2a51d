/*
 * Builds the fade's starting state from the material and writes alpha without touching the colour.
 */
#include "animation/AlphaToParam.h"

#include "animation/ColorLerp.h"

namespace gr {

// The base is initialised first, so it reads target before the move empties it; a null target
// starts from 0.
AlphaToParam::AlphaToParam(int id, MaterialPtr target, float destination, float speed, float delay, Ease ease)
    : EasedKeyFrameParam(id, target ? target->color().w : 0.0f, destination, speed, delay, ease),
      Target(std::move(target)),
      Speed(speed) {}

void AlphaToParam::write(Material& m, float alpha) {
    glm::vec4 c = m.color();
    c.w = alpha;
    m.setColor(c);
}

bool AlphaToParam::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const ColorLerp*>(&obj);
    return k && k->Id == Id;
}

}  // namespace gr
