#pragma once
// Particles: explosions, smoke, sparks, the storm. A fixed pool of particles
// (maxParticles, taken when the component is created) is filled by a steady
// rate and by a burst at the start of every cycle, while emission is on; each
// particle flies, falls, fades from startColor to endColor and grows by
// endSizeFactor over its life. Switching emission off stops new particles and
// lets the living ones finish. Simulated on scaled time, so a paused game
// holds its smoke still. Drawn as camera-facing sprites of its material
// (default: additive soft dots).
// Fields: maxParticles, duration, looping, playOnAwake, emission, rate, burst,
// lifetime [min, max], speed [min, max], size [min, max], endSizeFactor,
// startColor, endColor, gravity (times 9.81 down), drag, shape ("sphere",
// "hemisphere", "cone", "box"), radius, coneAngle, boxSize, worldSpace, material.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Fields.h"
#include "platform/render/Renderer.h"

namespace gr {

class TypeRegistry;

enum class EmitShape { Sphere, Hemisphere, Cone, Box };
constexpr auto enumMembers(EmitShape*) {
    return std::array{EnumMember{"sphere", 0}, EnumMember{"hemisphere", 1}, EnumMember{"cone", 2}, EnumMember{"box", 3}};
}

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
};

class ParticleSystem : public Renderer {
public:
    static constexpr int kMaxParticles = 4096;        // one system never needs more; keeps a bad scene value bounded
    static constexpr int kMaxEmitPerFrame = 1024;      // a long hitch does not dump a whole pool in one frame
    static constexpr std::size_t kMaxSpareBuffers = 128;  // buffers kept for the next system of their size; more are freed

    ParticleSystem() = default;
    ~ParticleSystem() override;

    static void registerType(TypeRegistry& registry);

    RenderKind renderKind() const override { return RenderKind::Particles; }
    Bounds bounds() const override;

    bool emissionEnabled() const { return emission_; }
    void setEmissionEnabled(bool on) { emission_ = on; }
    void play();          // starts a cycle (with its burst)
    void stop();          // no more particles; the living ones finish
    void clear();         // removes every particle
    void emit(int count);
    // Takes the particle buffer now rather than when the object is first
    // enabled: pooled effects sit inactive until their first use, mid-run.
    void reserveParticles();
    // The buffers of ended systems waiting for the next one of their size: how
    // many hold at least `particles`, and letting them all go (a test starts
    // from none; nothing in the game needs the memory back).
    static std::size_t spareBuffers(std::size_t particles);
    static void freeSpareBuffers();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return !particles_.empty() || playing_; }

    const std::vector<Particle>& particles() const { return particles_; }
    bool worldSpace() const { return worldSpace_; }
    glm::vec4 colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;

    void onPrepare() override { reserveParticles(); }
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    float random01();
    float range(const glm::vec2& r) { return r.x + (r.y - r.x) * random01(); }
    void spawnOne();

    int maxParticles_ = 256;
    float duration_ = 1.0f;
    bool looping_ = true;
    bool playOnAwake_ = true;
    bool emission_ = true;
    float rate_ = 20.0f;
    int burst_ = 0;
    glm::vec2 lifetime_{1.0f, 1.0f};
    glm::vec2 speed_{1.0f, 2.0f};
    glm::vec2 size_{0.3f, 0.5f};
    float endSizeFactor_ = 1.0f;
    Color startColor_{1.0f};
    Color endColor_{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity_ = 0.0f;
    float drag_ = 0.0f;
    EmitShape shape_ = EmitShape::Sphere;
    float radius_ = 0.5f;
    float coneAngle_ = 25.0f;
    glm::vec3 boxSize_{1.0f};
    bool worldSpace_ = true;

    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool burstDone_ = false;
    std::uint32_t rng_ = 0x9E3779B9u;  // its own sequence: particles never disturb the game's random numbers
};

}  // namespace gr
