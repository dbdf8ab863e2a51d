#pragma once
// Creates the run's truck from the template of the chosen level and truck,
// names it "playertruck" and gives the intro camera its target. It acts when
// it is created, before the other run components look for the truck.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class TypeRegistry;

class AddTruck : public Component {
public:
    int TruckNo = 0;          // the selected truck + 1
    std::string truckName;    // resource path of the truck's template
    ObjectRef playerTruck;    // the created truck

    static constexpr float kStartZ = -15.0f;      // where the run begins
    static constexpr float kStartHeight = 0.4f;

    static void registerType(TypeRegistry& registry);
    // "prefabs/playertrucks/<level member>/<n>_playertruck"
    static std::string templatePath(int level, int truckNo);

    void onCreate() override;
};

}  // namespace gr
