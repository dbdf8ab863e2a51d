#pragma once
// A pooled projectile (the members of "_bullets", "_grenades", "_rockets" and
// "_missiles"). Its name says what it is to whatever it enters or hits. A
// collision explodes it and puts it back in its pool, unless what it hit
// belongs to an obstacle group ("tagObstacles" root): those take the hit
// through their own parts. Turning it off also ends its chase view.
//
// Naming: the kind's name is given once, when the projectile is first
// activated, inside the pool's spawn. The gun names the projectile right after
// the spawn returns, so a first shot from a shared pool carries the gun's name
// (an enemy gun's "enemybullet" from a pool of "playerbullet" templates).

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class GameObjectPool;
class TypeRegistry;

class playerBullet : public Component {
public:
    enum class bulletType {
        player_bullet = 0, player_grenade, player_rocket, player_missile,
        enemy_bullet, enemy_grenade, enemy_rocket, enemy_missile,
    };

    // Scene fields
    ObjectRef explosion;  // kept for the templates; no behaviour
    bulletType bullettype = bulletType::player_bullet;

    static void registerType(TypeRegistry& registry);
    static const char* nameOf(bulletType t);

    void Kill();

    void onCreate() override;
    void onDisable() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    GameObjectPool* smallExpPool = nullptr;
    ObjectRef objCreateTrack;
};

constexpr auto enumMembers(playerBullet::bulletType*) {
    return std::array{EnumMember{"player_bullet", 0}, EnumMember{"player_grenade", 1}, EnumMember{"player_rocket", 2},
                      EnumMember{"player_missile", 3}, EnumMember{"enemy_bullet", 4}, EnumMember{"enemy_grenade", 5},
                      EnumMember{"enemy_rocket", 6},   EnumMember{"enemy_missile", 7}};
}

}  // namespace gr
