#pragma once
// The game's music: three run tracks and the menu theme, as note data for the sequencer.

#include "assetgen/Music.h"

namespace gr::assetgen {

Song songHighwayFury();   // E minor rock, 140 BPM: run track 1
Song songNeonConvoy();    // A minor synthwave, 118 BPM: run track 2
Song songBreakneck();     // D minor breakbeat, 170 BPM: run track 3
Song songMenuTheme();     // C major, 100 BPM: the menu

}  // namespace gr::assetgen
