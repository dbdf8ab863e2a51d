/*
 * Generates float audio and shapes it, either sample by sample or over a whole buffer. The
 * oscillators and the envelope keep no state: the caller advances the phase or time and passes it
 * in. The filter designers return coefficients with cleared state, while the reverb carries delay
 * lines that move on by one sample per call. normalize and fadeEnds change a finished buffer in
 * place.
 */
#include "assetgen/Dsp.h"

#include <algorithm>

namespace gr::assetgen {

// Rounds off a step of height 2 at the phase wrap, and is nonzero just within one sample (dt) of
// it. With dt 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float sawWave(float phase, float dt) { return 2.0f * phase - 1.0f - polyBlep(phase, dt); }

float squareWave(float phase, float dt, float width) {
    float v = phase < width ? 1.0f : -1.0f;
    v += polyBlep(phase, dt);
    // Phase measured from the falling edge, wrapped to stay in [0, 1): with width 0.3, phase 0.1
    // becomes 0.8.
    float p2 = phase - width;
    if (p2 < 0.0f) p2 += 1.0f;
    v -= polyBlep(p2, dt);
    return v;
}

float adsr(float t, float attack, float decay, float sustain, float release, float held) {
    if (t < 0.0f) return 0.0f;
    auto level = [&](float u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < held) return level(t);
    float r = t - held;
    // The release starts from the level reached at `held`, so a note let go during its attack
    // fades without a jump: attack 0.1 and held 0.05 release from 0.5.
    return r >= release ? 0.0f : level(held) * (1.0f - r / release);
}

namespace {

// Divides by a0 because Biquad::process assumes it is 1.
Biquad design(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

// The filters of the Audio EQ Cookbook.
Biquad Biquad::lowpass(float hz, float q, float rate) {
    // The cap holds w at or below 0.9 pi, so sin(w) stays positive for a cutoff near or above half
    // the rate.
    float w = kTwoPi * std::min(hz, rate * 0.45f) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    return design((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(float hz, float q, float rate) {
    float w = kTwoPi * std::min(hz, rate * 0.45f) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    return design((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(float hz, float q, float rate) {
    float w = kTwoPi * std::min(hz, rate * 0.45f) / rate, c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    return design(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float x : s) m = std::max(m, std::abs(x));
    // An empty or silent buffer stays as it is; scaling it would divide by zero.
    if (m <= 0.0f) return;
    float k = peak / m;
    for (float& x : s) x *= k;
}

void fadeEnds(std::vector<float>& s, int rate, int channels, float inSeconds, float outSeconds) {
    std::size_t frames = s.size() / static_cast<std::size_t>(channels);
    auto in = static_cast<std::size_t>(inSeconds * rate), out = static_cast<std::size_t>(outSeconds * rate);
    for (std::size_t f = 0; f < frames; ++f) {
        float g = 1.0f;
        if (f < in) g = static_cast<float>(f) / static_cast<float>(in);
        // Compared as a sum because frames - out would wrap around when the fade is longer than
        // the buffer. With 100 frames and out = 10, frame 91 gets 0.9 and the last one 0.1.
        if (f + out > frames) g = std::min(g, static_cast<float>(frames - f) / static_cast<float>(out));
        for (int c = 0; c < channels; ++c) s[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *= g;
    }
}

Reverb::Reverb(int rate, float roomSeconds, float damping) : damping_(damping) {
    const float combTimes[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};  // mutually prime delays avoid ringing
    const float allTimes[2] = {0.005f, 0.0017f};
    for (int i = 0; i < 4; ++i) {
        // The extra sample keeps the line from being empty, which process needs for its modulo.
        combs_[i].buf.assign(static_cast<std::size_t>(combTimes[i] * rate) + 1, 0.0f);
        combs_[i].feedback = std::pow(0.001f, combTimes[i] / roomSeconds);  // -60 dB after roomSeconds
    }
    for (int i = 0; i < 2; ++i) {
        allpasses_[i].buf.assign(static_cast<std::size_t>(allTimes[i] * rate) + 1, 0.0f);
        allpasses_[i].feedback = 0.7f;
    }
}

float Reverb::process(float x) {
    float sum = 0.0f;
    for (Line& c : combs_) {
        float y = c.buf[c.pos];
        // A low-pass inside the loop: the higher the damping, the faster the treble dies away with
        // each round trip.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.buf[c.pos] = x + c.store * c.feedback;
        c.pos = (c.pos + 1) % c.buf.size();
        sum += y;
    }
    float y = sum * 0.25f;
    for (Line& a : allpasses_) {
        float d = a.buf[a.pos];
        float v = y + d * a.feedback;
        a.buf[a.pos] = v;
        a.pos = (a.pos + 1) % a.buf.size();
        y = d - v * a.feedback;
    }
    return y;
}

}  // namespace gr::assetgen
