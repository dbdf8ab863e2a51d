#pragma once
// The report's "hud" section: what the player sees of the run's HUD (the
// counters' texts, the life bar, which popups and panels are shown) and the
// ad and game-services events so far.

namespace gr {
void addHudReport();
}  // namespace gr
