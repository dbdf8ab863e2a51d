// Writes the sample sprite: a 128 x 64 atlas of eight 32 x 32 frames (a wheel
// turning through four positions on the top row, a star growing on the bottom
// row) and the sprite-sheet exporter's frame records for it, as the game's
// animation importer reads them.
//
//   make_sprite_sample <assets dir>
//     -> <assets dir>/textures/animations/demo_sprite.png
//        <assets dir>/animations/demo_sprite.json
//
// Events: 0 "spin" (loops, 10 fps), 1 "pop" (once, hides after it stops,
// 8 fps), 2 "spin_mirrored" (the wheel with scaleX -1, loops, 10 fps).

#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int kFrame = 32;               // frame size in pixels
constexpr int kColumns = 4;              // frames per row
constexpr int kRows = 2;                 // rows of the atlas
constexpr int kWidth = kFrame * kColumns;
constexpr int kHeight = kFrame * kRows;
constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    std::uint8_t r, g, b, a;
};

using Image = std::vector<Rgba>;

void put(Image& img, int x, int y, Rgba c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) img[static_cast<std::size_t>(y * kWidth + x)] = c;
}

// A tyre with a hub and one red spoke at `angle` radians.
void drawWheel(Image& img, int ox, int oy, double angle) {
    const double cx = ox + kFrame / 2.0 - 0.5, cy = oy + kFrame / 2.0 - 0.5;
    for (int y = oy; y < oy + kFrame; ++y)
        for (int x = ox; x < ox + kFrame; ++x) {
            double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            if (r <= 14.5 && r > 10.5) put(img, x, y, {40, 40, 48, 255});       // tyre
            else if (r <= 10.5 && r > 3.0) put(img, x, y, {190, 190, 200, 255});  // rim
            else if (r <= 3.0) put(img, x, y, {90, 90, 100, 255});                // hub
        }
    for (double t = 3.0; t <= 10.5; t += 0.25)
        for (double w = -1.5; w <= 1.5; w += 0.5) {
            double x = cx + std::cos(angle) * t - std::sin(angle) * w;
            double y = cy + std::sin(angle) * t + std::cos(angle) * w;
            put(img, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), {220, 40, 30, 255});
        }
}

// A five-pointed yellow star of the given outer radius.
void drawStar(Image& img, int ox, int oy, double radius) {
    const double cx = ox + kFrame / 2.0 - 0.5, cy = oy + kFrame / 2.0 - 0.5;
    for (int y = oy; y < oy + kFrame; ++y)
        for (int x = ox; x < ox + kFrame; ++x) {
            double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
            double a = std::atan2(dy, dx) + kPi / 2.0;
            double spike = std::abs(std::fmod(a * 5.0 / (2.0 * kPi) + 100.0, 1.0) - 0.5) * 2.0;  // 1 at a point, 0 between
            double edge = radius * (0.45 + 0.55 * spike);
            if (r <= edge) put(img, x, y, {250, 210, 40, 255});
        }
}

bool writePng(const std::filesystem::path& file, const Image& img) {
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(&img[static_cast<std::size_t>(y * kWidth)]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// One exporter record: the frame at (column, row) of the atlas, anchored at
// its centre, standing in the middle of the exporter's 480 x 320 screen.
nlohmann::json record(const std::string& name, int column, int row, double scaleX, double scaleY) {
    return {{"materialIdx", 0},
            {"name", name},
            {"opacity", 1.0},
            {"scaleX", scaleX},
            {"scaleY", scaleY},
            {"angle", 0.0},
            {"anchorX", kFrame / 2},
            {"anchorY", kFrame / 2},
            {"wavName", ""},
            {"positionX", 240},
            {"positionY", 160},
            {"frameWidth", kWidth},
            {"frameHeight", kHeight},
            {"oryginalWidth", kFrame},
            {"oryginalHeight", kFrame},
            {"left", column * kFrame},
            {"top", row * kFrame}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sprite_sample <assets dir>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(root / "textures" / "animations", ec);
    std::filesystem::create_directories(root / "animations", ec);

    Image img(static_cast<std::size_t>(kWidth * kHeight), Rgba{0, 0, 0, 0});
    for (int i = 0; i < kColumns; ++i) {
        drawWheel(img, i * kFrame, 0, i * kPi / 2.0 / kColumns);  // a quarter turn over four frames
        drawStar(img, i * kFrame, kFrame, 5.0 + 3.5 * i);
    }
    const std::filesystem::path png = root / "textures" / "animations" / "demo_sprite.png";
    if (!writePng(png, img)) {
        std::cerr << "make_sprite_sample: cannot write " << png << '\n';
        return 1;
    }

    nlohmann::json spin = nlohmann::json::array(), pop = nlohmann::json::array(), mirrored = nlohmann::json::array();
    for (int i = 0; i < kColumns; ++i) {
        spin.push_back(record("spin_" + std::to_string(i), i, 0, 1.0, 1.0));
        pop.push_back(record("pop_" + std::to_string(i), i, 1, 1.0, 1.0));
        mirrored.push_back(record("spin_mirrored_" + std::to_string(i), i, 0, -1.0, 1.0));
    }
    nlohmann::json doc = {
        {"importSettings", "Simple"},
        {"materials", {"materials/animations/demo_sprite"}},
        {"events",
         {{{"name", "spin"}, {"fps", 10}, {"flags", {"EVENT_LOOP"}}, {"frames", spin}},
          {{"name", "pop"}, {"fps", 8}, {"flags", {"EVENT_HIDE_AFTER_STOPPED"}}, {"frames", pop}},
          {{"name", "spin_mirrored"}, {"fps", 10}, {"flags", {"EVENT_LOOP"}}, {"frames", mirrored}}}},
    };
    const std::filesystem::path json = root / "animations" / "demo_sprite.json";
    std::ofstream out(json);
    out << doc.dump(2) << '\n';
    if (!out) {
        std::cerr << "make_sprite_sample: cannot write " << json << '\n';
        return 1;
    }
    return 0;
}
