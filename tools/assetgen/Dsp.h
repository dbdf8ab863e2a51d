#pragma once
// Small sound-synthesis parts: oscillators, envelopes, filters, a reverb.
// Plain float maths in a fixed order, so the output is the same on every run.

#include <cmath>
#include <vector>

namespace gr::assetgen {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.28318530717959f;

inline float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Band-limited edges (polyBLEP) keep saw and square waves from aliasing into hiss.
float polyBlep(float t, float dt);
float sawWave(float phase, float dt);     // phase in [0, 1), dt = frequency / rate
float squareWave(float phase, float dt, float width = 0.5f);
inline float sineWave(float phase) { return std::sin(kTwoPi * phase); }
inline float triangleWave(float phase) { return 1.0f - 4.0f * std::abs(phase - 0.5f); }

// Envelopes; t in seconds from the start of the note.
inline float expDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
float adsr(float t, float attack, float decay, float sustain, float release, float held);

struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    static Biquad lowpass(float hz, float q, float rate);
    static Biquad highpass(float hz, float q, float rate);
    static Biquad bandpass(float hz, float q, float rate);
    // New coefficients, same state: a filter swept while it runs.
    void retune(const Biquad& g) {
        b0 = g.b0, b1 = g.b1, b2 = g.b2, a1 = g.a1, a2 = g.a2;
    }
    float process(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

struct OnePoleLowpass {
    float a = 0.0f, y = 0.0f;
    OnePoleLowpass(float hz, float rate) : a(1.0f - std::exp(-kTwoPi * hz / rate)) {}
    float process(float x) { return y += a * (x - y); }
};

inline float softClip(float x) { return std::tanh(x); }

// Scales so the largest magnitude is `peak`.
void normalize(std::vector<float>& samples, float peak);
// Fades the first and last `seconds` (no clicks at the ends of a one-shot).
void fadeEnds(std::vector<float>& samples, int rate, int channels, float inSeconds, float outSeconds);

// A Schroeder reverb (four combs, two all-passes), mono in, mono out.
class Reverb {
public:
    Reverb(int rate, float roomSeconds, float damping);
    float process(float x);

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float feedback = 0.0f;
        float store = 0.0f;
    };
    Line combs_[4];
    Line allpasses_[2];
    float damping_;
};

}  // namespace gr::assetgen
