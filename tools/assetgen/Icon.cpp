#include "assetgen/Icon.h"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "assetgen/Canvas.h"

namespace gr::assetgen {

using glm::vec2;
using glm::vec4;

Image appIcon(int size) {
    Image img(size, size);
    const float k = static_cast<float>(size) / 100.0f;  // layout in hundredths of the side
    const Box2 all{vec2(0.0f), vec2(static_cast<float>(size))};
    const float horizon = 56 * k;
    // The tile: a rounded square; every shape is clipped to it.
    auto tile = [&](vec2 p) { return sdBox(p, vec2(50 * k), vec2(46 * k), 18 * k); };
    auto clip = [&](float d, vec2 p) { return std::max(d, tile(p)); };

    // Sky and ground
    fill(img, all, tile, [&](vec2 p) {
        if (p.y < horizon) {
            float v = std::clamp((p.y - 4 * k) / (horizon - 4 * k), 0.0f, 1.0f);
            return mix(rgb(0x1b1640), rgb(0xff8a3a), std::pow(v, 1.6f));
        }
        return mix(rgb(0x3a2418), rgb(0x120c0a), (p.y - horizon) / (40 * k));
    });
    // The sun sits on the horizon behind the truck.
    const vec2 sun(50 * k, horizon);
    fill(img, all, [&](vec2 p) { return clip(std::max(sdCircle(p, sun, 27 * k), p.y - horizon), p); }, rgb(0xffd27a));
    // The road, to the vanishing point at the sun.
    const std::vector<vec2> road = {vec2(48.5f * k, horizon), vec2(51.5f * k, horizon), vec2(86 * k, 100 * k), vec2(14 * k, 100 * k)};
    fill(img, all, [&](vec2 p) { return clip(sdPolygon(p, road), p); }, [&](vec2 p) { return mix(rgb(0x4a4a56), rgb(0x24242c), (p.y - horizon) / (44 * k)); });
    fill(img, all, [&](vec2 p) { return clip(sdBox(p, vec2(50 * k, 90 * k), vec2(1.6f * k, 5 * k)), p); }, rgb(0xf2c230));

    // The truck from behind: big tyres, a body, a cab and a roof gun.
    const vec4 dark = rgb(0x0a0808);
    auto truck = [&](vec2 p) {
        float tyres = std::min(sdBox(p, vec2(25 * k, 70 * k), vec2(9 * k, 13 * k), 3.5f * k), sdBox(p, vec2(75 * k, 70 * k), vec2(9 * k, 13 * k), 3.5f * k));
        float body = sdBox(p, vec2(50 * k, 58 * k), vec2(27 * k, 8.5f * k), 2.5f * k);
        float cab = sdBox(p, vec2(50 * k, 45 * k), vec2(16 * k, 6.5f * k), 2.5f * k);
        float turret = sdBox(p, vec2(50 * k, 35.5f * k), vec2(6.5f * k, 3.5f * k), 1.5f * k);
        float barrel = sdSegment(p, vec2(50 * k, 34 * k), vec2(66 * k, 24 * k), 2.2f * k);
        return clip(std::min({tyres, body, cab, turret, barrel}), p);
    };
    fill(img, all, truck, dark);
    // Tyre treads and tail lights catch the light, so the shape reads at 48 pixels too.
    for (float x : {25.0f, 75.0f})
        for (float y : {62.0f, 70.0f, 78.0f})
            fill(img, all, [&](vec2 p) { return clip(sdBox(p, vec2(x * k, y * k), vec2(6 * k, 0.9f * k)), p); }, rgb(0x3a3440));
    fill(img, all, [&](vec2 p) { return std::min(sdBox(p, vec2(33 * k, 57 * k), vec2(5 * k, 2.2f * k), 1 * k), sdBox(p, vec2(67 * k, 57 * k), vec2(5 * k, 2.2f * k), 1 * k)); },
         rgb(0xff2a1a));
    fill(img, all, [&](vec2 p) { return sdBox(p, vec2(50 * k, 45 * k), vec2(11 * k, 3 * k), 1 * k); }, rgb(0xffb060, 0.55f));  // the rear window glows with the sun
    // A gold rim keeps the tile apart from a dark panel.
    fill(img, all, [&](vec2 p) { return std::abs(tile(p) + 1.6f * k) - 1.6f * k; }, rgb(0xffd23a));
    return img;
}

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {48, 64, 128, 256, 512};
    return sizes;
}

}  // namespace gr::assetgen
