#pragma once
// Dresses the road for the game level: the sky, the road set shown on the
// three recycled patches and the start piece, and the ground on all four
// ground pieces. A bridge trigger (tag "tagBridgeStart") can switch the
// dressing in the run, grass to snow to dry to grass, by the first word of the
// ground material's name.
//
// The Gameplay scene gives this object one trigger collider, which is switched
// off on the first frame, so a run keeps its level's look from start to end.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Material;
class TypeRegistry;
using MaterialPtr = std::shared_ptr<Material>;

class ChangeRoadEnv : public Component {
public:
    MaterialPtr matSkyLevel1, matSkyLevel2, matSkyLevel3, matSkyLevel4;
    MaterialPtr matGroundJungle, matGroundSnow, matGroundDry;

    static void registerType(TypeRegistry& registry);

    // The road set and ground of a level (1 to 4); any other level changes nothing.
    void dressForLevel(int level);

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The bridge switch itself, for the object that entered.
    void bridgeEntered(GameObject& other);
    void bridgeLeft(GameObject& other);

    const std::vector<std::string>& groundWords() const { return strGround; }

private:
    void findGround();
    void setGround(const MaterialPtr& m);
    void splitGroundName();
    void disableFirstCollider();

    ObjectRef goRoad, goRoad1, goRoad2, goRoad3;
    ObjectRef goGround, goGround1, goGround2, goGround3;
    std::vector<std::string> strGround;
};

}  // namespace gr
