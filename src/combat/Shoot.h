#pragma once
// The on-screen fire buttons of the run: shows only the buttons of the
// selected truck's weapons, lights a button while a finger holds it and sends
// one fire request per touch-down (holding does not repeat; every shot or
// burst is one tap). While a power-up runs, or while the run is paused, a tap
// lights the button but fires nothing, whichever side it is.
//
// The child order of "playertruck" maps buttons to guns: with two weapons the
// launcher (left) is child 0 and the bullet gun (right) child 1; with one
// weapon that gun is child 0 and the right button fires it as "Fire_Secondary".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Material;
class ObserverCollider;
class ObserverTouch;
class TypeRegistry;
using MaterialPtr = std::shared_ptr<Material>;

class Shoot : public Component {
public:
    // Scene fields
    std::vector<ComponentRef<ObserverCollider>> allColliders;
    MaterialPtr matGlowOn, matGlowOff;
    ObjectRef trBulletRight, trBulletLeft, trGrnadeLeft, trRocketLeft, trMissileLeft;
    MaterialPtr matMGBullet, matSGBullet, matTGBullet;

    static void registerType(TypeRegistry& registry);

    void processButtonsDown(ObserverTouch& source);
    void processButtonsUp(ObserverTouch& source);
    void Start_Machinegun_Left();
    void Start_Machinegun_Right();

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

    // Read-outs for tests and the report.
    const std::string& weapon1() const { return strWeapon1; }
    const std::string& weapon2() const { return strWeapon2; }
    int weaponCount() const { return NoOfWeapons; }
    GameObject* weapon1Button() const { return trWeapon1.get(); }
    GameObject* weapon2Button() const { return trWeapon2.get(); }
    // Taps that were refused (power-up running or run paused).
    int refusedTaps() const { return refused_; }

private:
    struct Listen {
        ComponentRef<ObserverCollider> button;
        std::uint32_t down = 0, up = 0;  // subscription tokens
    };
    void mountFirst(const std::string& kind);
    void mountSecond(const std::string& kind);
    GameObject* launcherButton(const std::string& kind) const;
    void fireOn(int childIndex, const char* request);

    std::string strWeapon1, strWeapon2;
    ObjectRef trWeapon1, trWeapon2, trPlayerTruck;
    int NoOfWeapons = 1;
    int refused_ = 0;
    std::vector<Listen> listening_;
};

}  // namespace gr
