// Writes the application icon at every installed size: gen_icon OUTPUT_DIR ICON_NAME
// (OUTPUT_DIR/<N>x<N>/apps/ICON_NAME.png, the icon theme's layout).
#include <cstdio>
#include <filesystem>
#include <string>

#include "assetgen/Icon.h"
#include "assetgen/Wav.h"

using namespace gr::assetgen;

// Returns 2 for wrong usage and 1 at the first size that fails; sizes written before that stay on
// disk.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_icon OUTPUT_DIR ICON_NAME\n");
        return 2;
    }
    for (int size : appIconSizes()) {
        std::string error;
        // A size of 48 gives the folder "48x48"; writeBytes creates it together with "apps", so
        // the output directory need not exist beforehand.
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        if (!writeBytes(std::filesystem::path(argv[1]) / dim / "apps" / (std::string(argv[2]) + ".png"), encodePng(appIcon(size)), error)) {
            std::fprintf(stderr, "gen_icon: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("gen_icon: %zu sizes\n", appIconSizes().size());
    return 0;
}
