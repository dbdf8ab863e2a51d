/*
 * Sets the opening colours of a fade whose incoming tint is DestinationCol, while the base class
 * runs the fade itself.
 */
#include "animation/TextureLerpNoAlpha.h"

namespace gr {

TextureLerpNoAlpha::TextureLerpNoAlpha(int id, GameObject& target, MaterialPtr sharedMat, TexturePtr destination, float speed,
                                       const glm::vec4& destinationCol)
    : TextureLerp(id, target, std::move(sharedMat), std::move(destination), speed),
      DestinationCol(destinationCol),
      StartColor(Material ? Material->color() : glm::vec4(1.0f)) {}

void TextureLerpNoAlpha::Start() {
    // keepAlpha stores the fade's weight in this alpha, so a repeated Start has to clear it first.
    DestinationCol.w = 0.0f;
    if (Material) Material->setColor("_SubColor", DestinationCol);
    TextureLerp::Start();
}

void TextureLerpNoAlpha::setStartColors(const glm::vec4& c) {
    // An object alpha of 0.75 gives a start of -0.25.
    StartAlpha = 0.5f - c.w;
    MatColor = glm::vec4(glm::vec3(c), StartAlpha);
    Material->setColor("_Color", glm::vec4(glm::vec3(c), StartAlpha));
    Material->setColor("_SubColor", DestinationCol);
}

}  // namespace gr
