#pragma once
// What the track builder asks of a gun: the rounds it has left, to decide
// whether an ammunition pickup is due. The gun component implements it (its
// bulletsLeft); the track builder finds it with getComponent<GunAmmo>(), and
// demo mode asks it too.

namespace gr {

class GunAmmo {
public:
    virtual ~GunAmmo() = default;
    virtual int roundsLeft() const = 0;
    // Shots one fire request sends (demo mode counts its hits by it).
    virtual int roundsPerRequest() const { return 1; }
};

}  // namespace gr
