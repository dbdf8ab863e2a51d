#pragma once
// What the track builder asks of a gun: the rounds it has left, to decide
// whether an ammunition pickup is due. The gun component implements it (its
// bulletsLeft); the track builder finds it with getComponent<GunAmmo>().

namespace gr {

class GunAmmo {
public:
    virtual ~GunAmmo() = default;
    virtual int roundsLeft() const = 0;
};

}  // namespace gr
