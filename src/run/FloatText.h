#pragma once
// Numbers in log lines as a player-facing program prints them: the shortest
// text that reads back to the same float ("1", "0.8", "2.9802322e-08").

#include <string>

namespace gr {

std::string floatText(float v);

}  // namespace gr
