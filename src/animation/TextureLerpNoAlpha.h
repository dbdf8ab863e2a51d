#pragma once
// A cross-fade like TextureLerp in which the new picture comes in tinted by
// DestinationCol (rather than by the object's own colour) and the object ends
// with that colour as its main colour.

#include "animation/TextureLerp.h"

namespace gr {

class TextureLerpNoAlpha : public TextureLerp {
public:
    TextureLerpNoAlpha(int id, GameObject& target, MaterialPtr sharedMat, TexturePtr destination, float speed,
                       const glm::vec4& destinationCol);

    void Start() override;

    glm::vec4 DestinationCol;
    glm::vec4 StartColor;  // the blend material's main colour when the fade was made

protected:
    glm::vec4 subColor() const override { return glm::vec4(glm::vec3(DestinationCol), Alpha); }
    void keepAlpha() override { DestinationCol.w = Alpha; }
    glm::vec4 endColor() const override { return DestinationCol; }
    void setStartColors(const glm::vec4& c) override;
};

}  // namespace gr
