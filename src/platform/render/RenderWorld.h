#pragma once
// What there is to draw: the cameras, lights, renderers and glows that are
// active and enabled right now. Components join in onEnable and leave in
// onDisable (which also runs on destruction and scene unload), so the lists
// never hold a dead object and the renderer never walks the scene tree.

#include <cstddef>
#include <vector>

namespace gr {

class Camera;
class Light;
class Renderer;
class Halo;

class RenderWorld {
public:
    static const std::vector<Camera*>& cameras() { return cameras_(); }
    static const std::vector<Light*>& lights() { return lights_(); }
    static const std::vector<Renderer*>& renderers() { return renderers_(); }
    static const std::vector<Halo*>& halos() { return halos_(); }

    static void add(Camera* c) { add(cameras_(), c); }
    static void remove(Camera* c) { remove(cameras_(), c); }
    static void add(Light* l) { add(lights_(), l); }
    static void remove(Light* l) { remove(lights_(), l); }
    static void add(Renderer* r) { add(renderers_(), r); }
    static void remove(Renderer* r) { remove(renderers_(), r); }
    static void add(Halo* h) { add(halos_(), h); }
    static void remove(Halo* h) { remove(halos_(), h); }

private:
    // Room taken once, so objects coming and going in play never grow a list.
    static constexpr std::size_t kReservedCameras = 32;       // a scene has a handful; death and chase views included
    static constexpr std::size_t kReservedLights = 8;         // one directional light a scene
    static constexpr std::size_t kReservedRenderers = 4096;   // a road with its obstacles, pickups, enemies and effects
    static constexpr std::size_t kReservedHalos = 512;        // lamps and glows along the road
    template <class T>
    static std::vector<T*> reserved(std::size_t n) {
        std::vector<T*> v;
        v.reserve(n);
        return v;
    }
    template <class T>
    static void add(std::vector<T*>& list, T* item) {
        for (T* p : list)
            if (p == item) return;
        list.push_back(item);
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<long>(i));  // keep the order: equal camera depths draw in it
                return;
            }
    }
    static std::vector<Camera*>& cameras_() {
        static std::vector<Camera*> v = reserved<Camera>(kReservedCameras);
        return v;
    }
    static std::vector<Light*>& lights_() {
        static std::vector<Light*> v = reserved<Light>(kReservedLights);
        return v;
    }
    static std::vector<Renderer*>& renderers_() {
        static std::vector<Renderer*> v = reserved<Renderer>(kReservedRenderers);
        return v;
    }
    static std::vector<Halo*>& halos_() {
        static std::vector<Halo*> v = reserved<Halo>(kReservedHalos);
        return v;
    }
};

}  // namespace gr
