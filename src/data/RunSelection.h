#pragma once
// The choices the front end hands to the run: the game level, the selected
// truck and the cash as the main menu last read it. They are static fields of
// the main menu and the truck selection; the front-end components inherit
// these holders, so MainMenuUI::gamelevel and TruckSelection::selectedTruck
// are the one value per process the run reads.

#include <array>

#include "platform/core/Fields.h"

namespace gr {

struct MainMenuUIState {
    enum class GameLevel {
        Level1_Mafia = 1,
        Level2_Mobster = 2,
        Level3_Bandit = 3,
        Level4_Robber = 4,
        Level5_Criminal = 5,
        Level6_Gangster = 6,
    };
    static inline GameLevel gamelevel = static_cast<GameLevel>(0);  // no level chosen yet
    static inline int InitialCashValue = 1000;
};

constexpr auto enumMembers(MainMenuUIState::GameLevel*) {
    return std::array{EnumMember{"Level1_Mafia", 1},    EnumMember{"Level2_Mobster", 2}, EnumMember{"Level3_Bandit", 3},
                      EnumMember{"Level4_Robber", 4},   EnumMember{"Level5_Criminal", 5},
                      EnumMember{"Level6_Gangster", 6}};
}

struct TruckSelectionState {
    enum class Truck {
        Mafia_Clinton = 0,
        Mafia_Franklin,
        Mafia_Greenville,
        Mobster_Firview,
        Mobster_Marion,
        Mobster_Salem,
        Bandit_Jackson,
        Bandit_Lexington,
        Bandit_Milton,
        robber_Centerville,
        robber_Hudson,
        robber_Kingston,
        Criminal_Cleveland,
        Criminal_Milford,
        Criminal_Riverside,
        Gangster_MountVernon,
        Gangster_Newport,
        Gangster_Winchester,
    };
    static inline Truck selectedTruck = Truck::Mafia_Clinton;
};

constexpr auto enumMembers(TruckSelectionState::Truck*) {
    return std::array{EnumMember{"Mafia_Clinton", 0},        EnumMember{"Mafia_Franklin", 1},
                      EnumMember{"Mafia_Greenville", 2},     EnumMember{"Mobster_Firview", 3},
                      EnumMember{"Mobster_Marion", 4},       EnumMember{"Mobster_Salem", 5},
                      EnumMember{"Bandit_Jackson", 6},       EnumMember{"Bandit_Lexington", 7},
                      EnumMember{"Bandit_Milton", 8},        EnumMember{"robber_Centerville", 9},
                      EnumMember{"robber_Hudson", 10},       EnumMember{"robber_Kingston", 11},
                      EnumMember{"Criminal_Cleveland", 12},  EnumMember{"Criminal_Milford", 13},
                      EnumMember{"Criminal_Riverside", 14},  EnumMember{"Gangster_MountVernon", 15},
                      EnumMember{"Gangster_Newport", 16},    EnumMember{"Gangster_Winchester", 17}};
}

// The member name of a level, or its number in decimal when it has none (level 0).
std::string gameLevelName(MainMenuUIState::GameLevel level);

}  // namespace gr
