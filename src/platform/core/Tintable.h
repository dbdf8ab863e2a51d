#pragma once
// Anything with a colour that fades and tints can be driven through: UI texts
// and images, 3D text meshes, renderers (their material's main colour). The
// tween services and fades find it with getComponent<Tintable>() and never
// need to know which kind of component they hold.

#include <glm/vec4.hpp>

namespace gr {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual glm::vec4 tintColor() const = 0;
    virtual void setTintColor(const glm::vec4& rgba) = 0;
};

}  // namespace gr
