#pragma once
// A picture for the UI and the overlay: a texture and the part of it to show
// (texture coordinates, origin bottom left).

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/Texture.h"

namespace gr {

struct Sprite {
    std::string name;
    TexturePtr texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in [0, 1]

    // Size in pixels of the shown part (for keeping the aspect ratio).
    float pixelWidth() const { return texture ? uvRect.z * static_cast<float>(texture->width()) : 0.0f; }
    float pixelHeight() const { return texture ? uvRect.w * static_cast<float>(texture->height()) : 0.0f; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace gr
