#pragma once
// What combat counts over one run, for the report: enemies destroyed since the
// run scene's fire buttons were set up (the stored "enemiesdestroyed" is the
// player's total over all runs).

namespace gr {

struct CombatStats {
    static inline int enemiesDestroyed = 0;
    static void resetRun() { enemiesDestroyed = 0; }
};

}  // namespace gr
