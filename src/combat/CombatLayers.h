#pragma once
// The physics layers of combat. A truck's gun ejects a case with every shot,
// beside its muzzle, and the later shots of a burst start at fixed steps ahead
// of where the burst began: at storm speed that is among the cases just thrown
// out. Cases are only a look, so projectiles never meet them, nor each other
// (overlapping bursts start shots at the same places). Layers 8 and 9 belong
// to the demo scenes and the fire buttons.

namespace gr {

struct CombatLayers {
    // The pooled projectiles and the enemy launchers' copies (the templates' "layer"): an enemy gun and
    // the launcher beside it both aim at the truck, and a fast shot would burst on the slow one ahead of it.
    static constexpr int kProjectiles = 10;
    static constexpr int kCases = 11;        // the ejected cartridge cases

    // Sets those rules in the running engine's physics world (the guns do it on
    // their first frame; doing it again is harmless).
    static void setUp();
};

}  // namespace gr
