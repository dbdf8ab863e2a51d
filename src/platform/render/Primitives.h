#pragma once
// The built-in shapes, centred on the origin, triangles clockwise seen from
// outside. Sizes follow the usual conventions of scene editors so that scene
// scales read naturally:
//   box       1 x 1 x 1
//   cylinder  radius 0.5, height 2 (y from -1 to 1)
//   sphere    diameter 1
//   plane     10 x 10 in x and z, facing up (+y)
//   quad      1 x 1 in x and y, facing -z (toward a camera that looks along +z)
//   wedge     1 x 1 x 1, a ramp rising from the front (-z) to the back (+z)

#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace gr {

class Primitives {
public:
    static constexpr int kMinSegments = 3;    // fewer sides is not a round shape
    static constexpr int kMaxSegments = 128;  // more is never needed for the low-poly look
    static constexpr int kDefaultSegments = 12;
    static constexpr int kDefaultRings = 8;

    static void box(Mesh& out);
    static void cylinder(Mesh& out, int segments = kDefaultSegments);
    static void sphere(Mesh& out, int segments = kDefaultSegments, int rings = kDefaultRings);
    static void plane(Mesh& out, int segments = 1);
    static void quad(Mesh& out);
    static void wedge(Mesh& out);

    // Builds a shape by name ("box", "cube", "cylinder", "sphere", "plane",
    // "quad", "wedge"); false when the name is not a primitive.
    static bool build(std::string_view name, Mesh& out, int segments = 0, int rings = 0);
    static bool isPrimitive(std::string_view name);
    // The same shape with about two thirds of the sides and rings on round ones, for far away, where a
    // shape is a few dozen pixels tall; other shapes as build() makes them.
    static bool buildCoarse(std::string_view name, Mesh& out, int segments = 0, int rings = 0);
    static constexpr int kMinCoarseSegments = 4;  // a coarse round part keeps at least a square's sides
    static constexpr int kMinCoarseRings = 3;     // and a sphere a top, a middle and a bottom
};

}  // namespace gr
