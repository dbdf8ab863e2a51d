#pragma once
// What the run asks of its HUD, so the truck and the track builder need not
// know the HUD's class: the HUD of the running scene sets `current` when it is
// enabled (and clears it when it goes), and the truck shows the in-run
// controls through it at the end of the intro drive. With no HUD in the scene
// the run plays on without one.

namespace gr {

class RunHud {
public:
    virtual ~RunHud() = default;
    // The in-run controls group becomes visible (the HUD starts hidden).
    virtual void showInRunControls() = 0;
    // The ammunition the HUD loaded for a side (right: the bullet gun; left:
    // the launcher), which the guns start the run with; false when it has none.
    virtual bool loadedAmmos(bool right, int& out) const {
        (void)right, (void)out;
        return false;
    }

    static inline RunHud* current = nullptr;
};

}  // namespace gr
