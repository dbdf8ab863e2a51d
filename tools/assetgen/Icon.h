#pragma once
// The game's application icon (the desktop's menu, the task bar, software
// centres): a monster truck from behind on a road at dusk, in a rounded
// square. Drawn from distances, so every size is sharp, 48 to 512 pixels.

#include <vector>

#include "assetgen/Png.h"

namespace gr::assetgen {

Image appIcon(int size);

// The sizes installed under share/icons/hicolor/<N>x<N>/apps/.
const std::vector<int>& appIconSizes();

}  // namespace gr::assetgen
