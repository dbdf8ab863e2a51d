/*
 * Builds a touchable object with a physics box of the given size and has the recorder listen to
 * it, leaving ColliderSize unset.
 */
#include "TouchFixture.h"

#include "platform/physics/BoxCollider.h"

namespace gr::test {

ObserverCollider& TouchTest::solid(const std::string& name, glm::vec3 at, glm::vec3 size, int layer) {
    GameObject* o = engine().createObject(name);
    o->transform().setPosition(at);
    o->setLayer(layer);
    o->addComponent<BoxCollider>().setSize(size);
    auto& c = o->addComponent<ObserverCollider>();
    rec.listen(c);
    return c;
}

}  // namespace gr::test
