/*
 * Draws the picture for a given time and renders the matching sound track, both timed by the same
 * title and fade constants. movieFrame keeps nothing between calls, so frames can be drawn in any
 * order; before the title it draws the name card and returns, afterwards the road and the title.
 * movieSound works through the samples in order, because its filters, noise, engine phase and
 * reverb carry state from one to the next, and then levels and fades the whole buffer.
 */
#include "assetgen/Movie.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "assetgen/Canvas.h"
#include "assetgen/Dsp.h"
#include "assetgen/Rng.h"

namespace gr::assetgen {

namespace {

constexpr float kTitleAt = 1.6f;   // the title slams in here; the sound's boom lands on it
constexpr float kFadeOutAt = 3.4f;

// Eases from 0 at e0 to 1 at e1, flat at both ends and held outside them. e0 and e1 must differ,
// since their distance is the divisor.
float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void centredText(Image& img, const std::string& text, float cy, float cell, const glm::vec4& color) {
    float w = blockTextWidth(text, cell);
    blockText(img, text, {(static_cast<float>(img.width) - w) * 0.5f, cy - 3.5f * cell}, cell, color, 0.3f);
}

}  // namespace

void movieFrame(Image& img, float t) {
    const float W = static_cast<float>(MovieSpec::kWidth), H = static_cast<float>(MovieSpec::kHeight);
    img = Image(MovieSpec::kWidth, MovieSpec::kHeight, glm::vec4(0, 0, 0, 1));
    // Stays at 1 until 3.4 s and reaches 0 at 3.95 s, so a last frame at 119/30 s, about 3.97 s,
    // is fully black.
    const float fadeOut = 1.0f - smooth(kFadeOutAt, MovieSpec::kSeconds - 0.05f, t);

    if (t < kTitleAt) {
        // The studio's name fades in, a thin stripe grows under it.
        float a = smooth(0.1f, 0.8f, t) * (1.0f - smooth(kTitleAt - 0.25f, kTitleAt, t));
        centredText(img, "KESTRUM", H * 0.45f, 9.0f, glm::vec4(0.92f, 0.92f, 0.95f, a));
        // Half the stripe's length, as it grows both ways from the centre.
        float len = W * 0.42f * smooth(0.2f, 1.2f, t);
        fill(img, {{W * 0.5f - len, H * 0.62f - 3}, {W * 0.5f + len, H * 0.62f + 3}},
             [&](glm::vec2 p) { return sdBox(p, {W * 0.5f, H * 0.62f}, {len, 1.5f}); }, rgb(0xff8a1c, a));
        return;
    }

    // Road stripes rush towards the viewer under the title.
    float s = t - kTitleAt;
    paint(img, [&](glm::vec2 p) {
        float y = p.y / H;
        if (y < 0.66f) return glm::vec4(glm::vec3(mix(rgb(0x0b0d18), rgb(0x3a1d10), y / 0.66f)) * fadeOut, 1.0f);
        // The vanishing line at 0.62 lies above the road's first row at 0.66, so depth falls from
        // 25 there to about 2.6 at the bottom edge.
        float depth = 1.0f / std::max(y - 0.62f, 0.02f);
        // Each dash fills half of a period of 2. Adding time makes a given dash move to smaller
        // depth, which is down the screen, at 4.5 dashes a second.
        float dash = std::fmod(depth * 0.9f + s * 9.0f, 2.0f) < 1.0f ? 1.0f : 0.0f;
        // The stripe's half width grows from about 1 pixel at the far end to about 10 at the
        // bottom.
        float centre = std::abs(p.x - W * 0.5f) < (y - 0.62f) * 26.0f ? dash : 0.0f;
        glm::vec3 road = glm::vec3(mix(rgb(0x1a1a1e), rgb(0x2b2b30), y));
        road = glm::mix(road, glm::vec3(1.0f, 0.8f, 0.2f), centre);
        return glm::vec4(road * fadeOut, 1.0f);
    });
    // The title drops from large to its size in a quarter second, then holds with a small shake.
    float slam = smooth(0.0f, 0.25f, s);
    // Starts at 26.4 pixels and settles at 12. The width is measured again for each frame, so the
    // title stays centred as it shrinks.
    float cell = 12.0f * (1.0f + 1.2f * (1.0f - slam));
    float shake = (1.0f - smooth(0.25f, 0.6f, s)) * 4.0f * std::sin(s * 90.0f);
    float w = blockTextWidth("GUNROAD", cell);
    blockText(img, "GUNROAD", {(W - w) * 0.5f + shake + 4, H * 0.36f - 3.5f * cell + 4}, cell,
              glm::vec4(0, 0, 0, 0.6f * slam * fadeOut), 0.3f);
    blockText(img, "GUNROAD", {(W - w) * 0.5f + shake, H * 0.36f - 3.5f * cell}, cell,
              glm::vec4(glm::vec3(1.0f, 0.55f, 0.1f) * fadeOut, slam), 0.3f);
    float sub = smooth(0.5f, 1.0f, s) * fadeOut;
    centredText(img, "ARMED. ENDLESS. ON THE ROAD.", H * 0.56f, 3.0f, glm::vec4(0.9f * fadeOut, 0.9f * fadeOut, 0.9f * fadeOut, sub));
}

std::vector<float> movieSound() {
    const int rate = MovieSpec::kSampleRate;
    const int n = static_cast<int>(MovieSpec::kSeconds * static_cast<float>(rate));
    std::vector<float> out(static_cast<std::size_t>(n) * 2, 0.0f);
    Rng rng(0x6b657374u);
    Biquad rumbleL = Biquad::lowpass(180.0f, 0.7f, static_cast<float>(rate));
    Biquad rumbleR = Biquad::lowpass(190.0f, 0.7f, static_cast<float>(rate));
    Reverb room(rate, 1.4f, 0.4f);
    float enginePhase = 0.0f;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // A rising rumble before the title: filtered noise growing louder.
        float swell = smooth(0.0f, kTitleAt, t) * (1.0f - smooth(kTitleAt, kTitleAt + 0.1f, t));
        // Each channel draws its own noise, left first. Adding or reordering draws changes all the
        // noise that follows.
        float noiseL = rng.uniform() * 2.0f - 1.0f, noiseR = rng.uniform() * 2.0f - 1.0f;
        float l = rumbleL.process(noiseL) * swell * 1.6f;
        float r = rumbleR.process(noiseR) * swell * 1.6f;
        // The boom on the title: a falling sine with a noise crack.
        float bt = t - kTitleAt;
        if (bt >= 0.0f) {
            // The phase is the integral of a pitch of 55 - 60 * bt Hz. It would reach zero after
            // about 0.92 s, when the decay has brought the boom down to about 7 percent.
            float boom = std::sin(kTwoPi * (55.0f * bt - 30.0f * bt * bt)) * expDecay(bt, 0.35f);
            float crack = (rng.uniform() * 2.0f - 1.0f) * expDecay(bt, 0.05f) * 0.6f;
            // An engine growl under the held title.
            float hz = 70.0f + 25.0f * smooth(0.0f, 1.5f, bt);
            enginePhase += hz / static_cast<float>(rate);
            // sawWave needs a phase in [0, 1). It is accumulated because the pitch glides.
            enginePhase -= std::floor(enginePhase);
            float engine = sawWave(enginePhase, hz / static_cast<float>(rate)) * 0.18f * smooth(0.1f, 0.6f, bt) *
                           (1.0f - smooth(kFadeOutAt - kTitleAt, MovieSpec::kSeconds - kTitleAt, bt));
            // Boom and crack alone feed the reverb; the engine stays dry.
            float wet = room.process(boom + crack);
            l += boom + crack + wet * 0.4f + engine;
            r += boom + crack + wet * 0.4f + engine;
        }
        out[static_cast<std::size_t>(i) * 2] = softClip(l);
        out[static_cast<std::size_t>(i) * 2 + 1] = softClip(r);
    }
    // Levelled before the fades, which can only lower samples, so the peak stays within 0.8.
    normalize(out, 0.8f);
    fadeEnds(out, rate, 2, 0.01f, 0.2f);
    return out;
}

}  // namespace gr::assetgen
