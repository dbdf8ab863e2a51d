/*
 * Simulates particles on the CPU: each update ages and moves the living ones, then adds new ones
 * from the cycle's burst and from a steady rate. play() starts a cycle, and onUpdate() restarts or
 * ends it when its duration is over. Particle buffers pass from ended systems to new ones through
 * one shared spare list, filled by the destructor and drawn on by reserveParticles().
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"

namespace gr {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}  // namespace

void ParticleSystem::registerType(TypeRegistry& r) {
    using P = ParticleSystem;
    r.add<P>("ParticleSystem")
        .field("maxParticles", &P::maxParticles_)
        .field("duration", &P::duration_)
        .field("looping", &P::looping_)
        .field("playOnAwake", &P::playOnAwake_)
        .field("emission", &P::emission_)
        .field("rate", &P::rate_)
        .field("burst", &P::burst_)
        .field("lifetime", &P::lifetime_)
        .field("speed", &P::speed_)
        .field("size", &P::size_)
        .field("endSizeFactor", &P::endSizeFactor_)
        .field("startColor", &P::startColor_)
        .field("endColor", &P::endColor_)
        .field("gravity", &P::gravity_)
        .field("drag", &P::drag_)
        .field("shape", &P::shape_)
        .field("radius", &P::radius_)
        .field("coneAngle", &P::coneAngle_)
        .field("boxSize", &P::boxSize_)
        .field("worldSpace", &P::worldSpace_)
        .field("material", &P::material_);
}

namespace {
// Buffers of ended systems: short-lived effects come and go all run long, and
// each would otherwise take its particle buffer from the heap.
std::vector<std::vector<Particle>>& spareList() {
    static std::vector<std::vector<Particle>> spares = [] {
        std::vector<std::vector<Particle>> v;
        // Room for the full count up front, so handing a buffer back in a destructor does not
        // allocate.
        v.reserve(ParticleSystem::kMaxSpareBuffers);
        return v;
    }();
    return spares;
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    auto& spares = spareList();
    if (particles_.capacity() == 0) return;
    // clear() keeps the capacity, which is what makes the buffer worth handing on.
    particles_.clear();
    if (spares.size() < kMaxSpareBuffers) spares.push_back(std::move(particles_));  // else freed with this system
}

std::size_t ParticleSystem::spareBuffers(std::size_t particles) {
    const auto& spares = spareList();
    return static_cast<std::size_t>(
        std::count_if(spares.begin(), spares.end(), [&](const auto& b) { return b.capacity() >= particles; }));
}

void ParticleSystem::freeSpareBuffers() {
    auto& spares = spareList();
    // Swapping with an empty temporary gives the memory back at once; the list itself keeps its
    // room.
    for (auto& b : spares) std::vector<Particle>().swap(b);
    spares.clear();
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same sequence every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Writes the clamped limit back, since spawnOne() compares against it. A second call finds the
// capacity already there and returns early, so onPrepare() and onCreate() may both run it.
void ParticleSystem::reserveParticles() {
    maxParticles_ = std::clamp(maxParticles_, 1, kMaxParticles);
    const auto want = static_cast<std::size_t>(maxParticles_);
    if (particles_.capacity() >= want) return;
    auto& spares = spareList();
    // Only a buffer of this very size: effects come from templates, so sizes
    // recur, and a small system holding a big buffer would leave the next big
    // one to the heap (a ram's explosion in the middle of a run).
    std::size_t best = spares.size();
    for (std::size_t i = 0; i < spares.size() && best == spares.size(); ++i)
        if (spares[i].capacity() == want) best = i;
    if (best < spares.size()) {
        particles_.swap(spares[best]);
        // Moving the unwanted entry to the back lets it go without shifting the rest of the list.
        spares[best].swap(spares.back());
        spares.pop_back();  // the empty buffer this system had
    }
    // Allocates only when no spare matched.
    particles_.reserve(want);
}

void ParticleSystem::onCreate() {
    reserveParticles();
    rng_ ^= gameObject().id().index * 0x85EBCA6Bu;  // neighbouring systems look different
    if (!material_) {
        auto m = std::make_shared<Material>("Default-Particle", Shaders::find("Particles/Additive"));
        m->setMainTexture(RenderAssets::softDotTexture());
        material_ = m;
    }
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake_) play();
}

// Living particles from an earlier cycle stay; only the cycle's clock, carry and burst start over.
void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    burstDone_ = false;
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::spawnOne() {
    if (particles_.size() >= static_cast<std::size_t>(maxParticles_)) return;  // a full pool drops new particles
    glm::vec3 dir, offset(0.0f);
    switch (shape_) {
        case EmitShape::Sphere:
        case EmitShape::Hemisphere: {
            // A uniform height plus a uniform angle spreads directions evenly over the sphere: a
            // height of 0.6 gives a circle of radius 0.8. The max() keeps rounding from putting a
            // negative number under the root.
            float z = random01() * 2.0f - 1.0f, a = random01() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = {r * std::cos(a), z, r * std::sin(a)};
            if (shape_ == EmitShape::Hemisphere) dir.y = std::abs(dir.y);
            // The start point lies along the flight direction, so particles head straight away
            // from the centre.
            offset = dir * radius_ * random01();
            break;
        }
        // The square roots spread points evenly over a disc instead of crowding its middle. At 45
        // degrees a draw of 0.25 gives t = 0.5, half way to the rim. The clamp stops short of 90
        // degrees, where the tangent runs off to infinity. Direction and offset share one angle,
        // so a particle leaves on the side where it starts.
        case EmitShape::Cone: {
            // Around the object's +y, opening by coneAngle.
            float a = random01() * 6.2831853f, t = std::tan(std::clamp(coneAngle_, 0.0f, 89.0f) * kDeg) * std::sqrt(random01());
            dir = glm::normalize(glm::vec3(std::cos(a) * t, 1.0f, std::sin(a) * t));
            float rr = radius_ * std::sqrt(random01());
            offset = {std::cos(a) * rr, 0.0f, std::sin(a) * rr};
            break;
        }
        case EmitShape::Box:
            offset = (glm::vec3(random01(), random01(), random01()) - 0.5f) * boxSize_;
            dir = {0.0f, 1.0f, 0.0f};
            break;
    }
    Particle p;
    p.velocity = dir * range(speed_);
    p.position = offset;
    // In world space the object's transform counts only at birth, and later moves of the object
    // leave the particle alone. Otherwise the values stay local and bounds() applies the
    // transform.
    if (worldSpace_) {
        const Transform& t = transform();
        p.position = t.transformPoint(offset);
        p.velocity = t.transformDirection(p.velocity);
    }
    p.age = 0.0f;
    // The floor keeps colorAt() and sizeAt() from dividing by zero.
    p.lifetime = std::max(0.01f, range(lifetime_));
    p.size = range(size_);
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::onUpdate() {
    const float dt = gameObject().engine().time().deltaTime;
    if (dt <= 0.0f) return;
    // Age and move the living, dropping the finished in place (order does not matter to sprites).
    const glm::vec3 g(0.0f, -kGravity * gravity_, 0.0f);
    // The exponential makes drag independent of the frame rate: with drag 2, one step of 0.5 s
    // keeps about 0.37 of the speed, as do two steps of 0.25 s.
    const float dragKeep = drag_ > 0.0f ? std::exp(-drag_ * dt) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one gets its own
            // update in this same pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * dragKeep;
        p.position += p.velocity * dt;
        ++i;
    }
    // Checked after the movement, so a stopped system still plays out its living particles.
    if (!playing_) return;
    if (emission_ && !burstDone_ && burst_ > 0) emit(std::min(burst_, kMaxEmitPerFrame));
    // Set even with emission off: switching it on in mid-cycle does not fire a late burst.
    burstDone_ = true;
    if (emission_) {
        // The carry saves fractions between frames. At rate 20 and 0.016 s a frame adds 0.32, so
        // the fourth frame reaches 1.28, emits one particle and keeps 0.28.
        emitCarry_ += rate_ * dt;
        int n = std::min(static_cast<int>(emitCarry_), kMaxEmitPerFrame);
        emitCarry_ -= static_cast<float>(n);
        // After a hitch that hits the per-frame cap, the backlog shrinks to one particle instead
        // of flooding the next frames.
        emitCarry_ = std::min(emitCarry_, 1.0f);
        emit(n);
    }
    cycleTime_ += dt;
    if (cycleTime_ >= std::max(duration_, 0.01f)) {
        if (looping_) {
            // Restarts from zero without carrying the overshoot; the new cycle's burst comes with
            // the next update.
            cycleTime_ = 0.0f;
            burstDone_ = false;
        } else {
            playing_ = false;
        }
    }
}

glm::vec4 ParticleSystem::colorAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor_ + (endColor_ - startColor_) * t;
}

float ParticleSystem::sizeAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // The factor runs from 1 at birth to endSizeFactor at the end: with a factor of 3, a particle
    // at half its life is twice its first size.
    return p.size * (1.0f + (endSizeFactor_ - 1.0f) * t);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return {transform().position(), glm::vec3(0.0f)};
    glm::vec3 mn(1e30f), mx(-1e30f);
    float biggest = 0.0f;
    for (const Particle& p : particles_) {
        mn = glm::min(mn, p.position);
        mx = glm::max(mx, p.position);
        biggest = std::max(biggest, sizeAt(p));
    }
    // Positions are sprite centres, so the box is widened on all sides by the largest current
    // size.
    const Bounds b = Bounds::fromMinMax(mn - glm::vec3(biggest), mx + glm::vec3(biggest));
    return worldSpace_ ? b : b.transformed(transform().localToWorld());
}

}  // namespace gr
