/*
 * Synthesizes the game's sound clips from noise, sweeps and simple waves, and lists them in one
 * table with a maker function for each. A one-shot effect starts as a silent mono buffer, has
 * layers added into it, is often driven through a soft clip, and ends in finish, which sets the
 * peak and fades both ends. Loops skip finish, because a fade would be heard as a dip at every
 * repeat; they use only frequencies that fit the loop a whole number of times. Random numbers come
 * from fixed seeds, so the order of the noise calls is part of a sound. Music is rendered from the
 * song data at a higher rate.
 */
#include "assetgen/Sounds.h"

#include <algorithm>
#include <cmath>

#include "assetgen/Dsp.h"
#include "assetgen/Rng.h"
#include "assetgen/Songs.h"

namespace gr::assetgen {

namespace {

constexpr int kRate = 22050;       // effects: plenty for their bandwidth, half the size
constexpr int kMusicRate = 44100;  // music keeps its cymbals

Sound mono(float seconds) {
    Sound s;
    s.rate = kRate;
    s.channels = 1;
    s.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
    return s;
}

// Divides by kRate, so it holds only for buffers made by mono, not for the music.
float timeAt(std::size_t i) { return static_cast<float>(i) / kRate; }

// Applies a filter over a loop twice and keeps the second pass, so the filter's
// state at the loop's start is the one its end leaves: the loop has no seam.
template <class F>
void periodicFilter(std::vector<float>& s, F filter) {
    // The results of this pass are dropped; it must read the samples before the second loop
    // overwrites them. The filter object is captured by reference in the callers' lambdas, which
    // is how its state carries over.
    for (float x : s) filter(x);
    for (float& x : s) x = filter(x);
}

// The level is set before the fades, so the defaults suit clips whose loudest point is not in the
// first 2 ms or the last 20 ms; sharper sounds pass shorter times.
Sound finish(Sound s, float peak, float fadeIn = 0.002f, float fadeOut = 0.02f) {
    normalize(s.samples, peak);
    fadeEnds(s.samples, s.rate, s.channels, fadeIn, fadeOut);
    return s;
}

// A noise burst through a band-pass, with an exponential decay.
void addNoiseBurst(Sound& s, Rng& rng, float start, float hz, float q, float tau, float gain) {
    // A new filter for each burst, so no ringing is carried over from an earlier layer.
    Biquad f = Biquad::bandpass(hz, q, static_cast<float>(s.rate));
    // Runs to the end of the buffer whatever the decay, and draws one random number per sample;
    // adding or moving a burst therefore changes the noise of later layers that share the
    // generator.
    for (std::size_t i = static_cast<std::size_t>(start * s.rate); i < s.samples.size(); ++i) {
        float t = timeAt(i) - start;
        s.samples[i] += gain * f.process(rng.signedUnit()) * expDecay(t, tau);
    }
}

// A sine whose pitch falls from f0 to f1 with time constant `drop`.
void addThump(Sound& s, float start, float f0, float f1, float drop, float tau, float gain) {
    float phase = 0.0f;
    for (std::size_t i = static_cast<std::size_t>(start * s.rate); i < s.samples.size(); ++i) {
        float t = timeAt(i) - start;
        float f = f1 + (f0 - f1) * std::exp(-t / drop);
        // Phase is summed in cycles, sample by sample, because the pitch moves; multiplying the
        // current pitch by the time would bend it wrongly. With f0 220, f1 70 and drop 0.015, the
        // pitch is about 125 Hz after 15 ms.
        phase += f / static_cast<float>(s.rate);
        s.samples[i] += gain * std::sin(kTwoPi * phase) * expDecay(t, tau);
    }
}

void addTone(Sound& s, float start, float length, float hz, float gain, float width = 0.5f) {
    float phase = 0.0f, dt = hz / static_cast<float>(s.rate);
    // The end is cut to the buffer, so a tone may be longer than the room left for it. A start
    // past the end adds nothing.
    auto a = static_cast<std::size_t>(start * s.rate), b = std::min(s.samples.size(), static_cast<std::size_t>((start + length) * s.rate));
    for (std::size_t i = a; i < b; ++i) {
        float t = timeAt(i - a);
        phase = std::fmod(phase + dt, 1.0f);
        // A 4 ms rise and a 10 ms fall keep the square wave from clicking at its ends.
        float env = std::min(1.0f, t / 0.004f) * std::min(1.0f, (length - t) / 0.01f);
        s.samples[i] += gain * squareWave(phase, dt, width) * env;
    }
}

// Engine: a four-stroke rumble at 55 Hz with its firing harmonics and a little
// intake noise; every frequency is a whole multiple of 1/2 s, so the 2 s loop is seamless.
Sound engineLoop() {
    Sound s = mono(2.0f);
    Rng rng(11);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        float wobble = 1.0f + 0.15f * std::sin(kTwoPi * 1.5f * t);
        float v = 0.0f;
        const float amps[6] = {1.0f, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f};
        // The harmonics are multiples of 27.5 Hz, which makes 55 whole cycles in 2 s for the
        // lowest. The growing phase offset keeps the sines from all starting in step.
        for (int h = 0; h < 6; ++h) v += amps[h] * std::sin(kTwoPi * 27.5f * static_cast<float>(h + 1) * t + 0.7f * static_cast<float>(h));
        s.samples[i] = softClip(1.8f * v * wobble) * 0.6f + 0.25f * rng.signedUnit();
    }
    Biquad lp = Biquad::lowpass(900.0f, 0.7f, kRate);
    // The noise has no period, so the filter must be run in from the loop's end to make the join
    // smooth.
    periodicFilter(s.samples, [&](float x) { return lp.process(x); });
    normalize(s.samples, 0.8f);
    return s;
}

Sound gunMachinegun() {
    Sound s = mono(0.22f);
    Rng rng(21);
    addNoiseBurst(s, rng, 0.0f, 2500.0f, 0.6f, 0.02f, 1.2f);
    addNoiseBurst(s, rng, 0.0f, 900.0f, 0.9f, 0.05f, 1.0f);
    addThump(s, 0.0f, 220.0f, 70.0f, 0.015f, 0.05f, 0.9f);
    // Clipping comes after the layers are mixed, so that they distort together as one shot.
    for (float& x : s.samples) x = softClip(2.0f * x);
    return finish(s, 0.9f);
}

Sound gunHeavy() {
    Sound s = mono(0.45f);
    Rng rng(22);
    addNoiseBurst(s, rng, 0.0f, 1500.0f, 0.5f, 0.04f, 1.3f);
    addNoiseBurst(s, rng, 0.0f, 500.0f, 0.8f, 0.12f, 1.2f);
    addThump(s, 0.0f, 160.0f, 45.0f, 0.03f, 0.14f, 1.2f);
    addNoiseBurst(s, rng, 0.11f, 3800.0f, 4.0f, 0.02f, 0.5f);  // the breech's clank
    for (float& x : s.samples) x = softClip(2.4f * x);
    return finish(s, 0.92f);
}

Sound gunLauncher() {
    Sound s = mono(1.0f);
    Rng rng(23);
    addThump(s, 0.0f, 120.0f, 40.0f, 0.04f, 0.12f, 1.2f);
    Biquad f = Biquad::bandpass(600.0f, 1.0f, kRate);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // Retuned once in 32 samples, about every 1.5 ms, which is fine enough for a slow sweep.
        // The centre falls from 3000 Hz towards 500 and passes about 1420 Hz at 0.35 s.
        if ((i & 31u) == 0) f.retune(Biquad::bandpass(500.0f + 2500.0f * std::exp(-t / 0.35f), 1.2f, kRate));
        float env = std::min(1.0f, t / 0.03f) * expDecay(t, 0.35f);
        s.samples[i] += 0.9f * f.process(rng.signedUnit()) * env;
    }
    return finish(s, 0.9f, 0.001f, 0.1f);
}

Sound explosion(float seconds, std::uint64_t seed, float lowHz, float tau, float fadeOut = 0.3f) {
    Sound s = mono(seconds);
    Rng rng(seed);
    addNoiseBurst(s, rng, 0.0f, 2000.0f, 0.5f, 0.03f, 1.5f);  // the crack
    addThump(s, 0.0f, 90.0f, 30.0f, 0.1f, tau * 0.5f, 1.2f);
    // Two low-passes in series cut the highs more steeply than one would.
    Biquad lp = Biquad::lowpass(lowHz, 0.9f, kRate), lp2 = Biquad::lowpass(lowHz * 1.5f, 0.7f, kRate);
    float crackle = 0.0f;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // At full level this fires about 44 times a second (0.002 x 22050) and thins out as the
        // blast decays. A new pop replaces what is left of the last one.
        if (rng.uniform() < 0.002f * expDecay(t, tau)) crackle = rng.signedUnit();  // debris
        // Each pop fades with a time constant of about 200 samples, or 9 ms.
        crackle *= 0.995f;
        float rumble = lp2.process(lp.process(rng.signedUnit())) * 4.0f * std::min(1.0f, t / 0.01f) * expDecay(t, tau);
        s.samples[i] += rumble + 0.3f * crackle * expDecay(t, tau);
    }
    for (float& x : s.samples) x = softClip(1.8f * x);
    // The fade is a parameter because its default of 0.3 s is longer than the quarter-second shell
    // blast, which passes 0.08.
    return finish(s, 0.95f, 0.0005f, fadeOut);
}

// A bigger blast is longer, darker (lower cutoff) and slower to decay; its own seed gives it
// different noise.
Sound explosionBig() { return explosion(2.6f, 31, 380.0f, 0.7f); }
Sound explosionSmall() { return explosion(0.9f, 32, 700.0f, 0.22f); }
// A shell's blast: its object lives a quarter of a second, and the sound goes with it.
Sound shellBlast() { return explosion(0.25f, 33, 900.0f, 0.06f, 0.08f); }

Sound collectCoin() {
    Sound s = mono(0.4f);
    addTone(s, 0.0f, 0.07f, midiToHz(83), 0.5f);   // B5
    addTone(s, 0.07f, 0.3f, midiToHz(88), 0.5f);   // E6
    // Decay starts with the second note, so the first keeps its level and the second rings down.
    for (std::size_t i = static_cast<std::size_t>(0.07f * kRate); i < s.samples.size(); ++i)
        s.samples[i] *= expDecay(timeAt(i) - 0.07f, 0.12f);
    return finish(s, 0.7f);
}

Sound collectAmmo() {
    Sound s = mono(0.5f);
    Rng rng(41);
    addNoiseBurst(s, rng, 0.0f, 3000.0f, 3.0f, 0.015f, 1.0f);   // magazine out
    addNoiseBurst(s, rng, 0.12f, 2200.0f, 3.0f, 0.02f, 1.2f);   // magazine in
    addThump(s, 0.12f, 300.0f, 150.0f, 0.01f, 0.04f, 0.5f);
    addTone(s, 0.2f, 0.28f, midiToHz(79), 0.25f, 0.25f);
    // Starts 60 ms after the first tone, but both end at 0.48 s, so they close as a chord.
    addTone(s, 0.26f, 0.22f, midiToHz(86), 0.2f, 0.25f);
    return finish(s, 0.8f);
}

Sound collectNitro() {
    Sound s = mono(1.1f);
    Rng rng(42);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // Exponential in time, so each octave takes the same 0.27 s: 120 Hz at the start, about
        // 339 at 0.4 s, then 960 held from 0.8 s.
        float f = 120.0f * std::pow(8.0f, std::min(t / 0.8f, 1.0f));  // three octaves up
        float dt = f / kRate;
        phase = std::fmod(phase + dt, 1.0f);
        float env = std::min(1.0f, t / 0.05f) * (t > 0.8f ? expDecay(t - 0.8f, 0.08f) : 1.0f);
        s.samples[i] = (0.35f * sawWave(phase, dt) + 0.25f * rng.signedUnit()) * env;
    }
    Biquad bp = Biquad::bandpass(1500.0f, 0.5f, kRate);
    // Filtering follows the envelope, so the tone and the noise are shaped as one sound.
    for (float& x : s.samples) x = bp.process(x) * 2.0f;
    return finish(s, 0.85f);
}

Sound collectJumbo() {
    Sound s = mono(0.75f);
    const int notes[4] = {60, 64, 67, 72};  // C major, upward: growing
    // Notes start 90 ms apart and last 160 ms, so neighbours overlap. The last would end at 0.83
    // s; addTone cuts it at the buffer's end.
    for (int k = 0; k < 4; ++k) addTone(s, 0.09f * static_cast<float>(k), 0.16f + (k == 3 ? 0.4f : 0.0f), midiToHz(static_cast<float>(notes[k] + 12)), 0.4f, 0.3f);
    for (std::size_t i = static_cast<std::size_t>(0.27f * kRate); i < s.samples.size(); ++i) s.samples[i] *= expDecay(timeAt(i) - 0.27f, 0.18f);
    return finish(s, 0.75f);
}

Sound buttonClick() {
    Sound s = mono(0.07f);
    Rng rng(51);
    addNoiseBurst(s, rng, 0.0f, 4000.0f, 2.0f, 0.004f, 1.0f);
    addThump(s, 0.0f, 1800.0f, 900.0f, 0.01f, 0.012f, 0.6f);
    // The burst decays in about 4 ms, so the usual 2 ms fade-in would swallow much of the click.
    return finish(s, 0.6f, 0.0002f, 0.01f);
}

Sound swipe() {
    Sound s = mono(0.32f);
    Rng rng(52);
    Biquad f;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // The centre climbs in a straight line from 800 to 4800 Hz over the clip.
        if ((i & 31u) == 0) f.retune(Biquad::bandpass(800.0f + 4000.0f * t / 0.32f, 2.0f, kRate));
        // Half a sine as envelope: silent at both ends and loudest at 0.16 s.
        s.samples[i] = f.process(rng.signedUnit()) * std::sin(kPi * t / 0.32f);
    }
    return finish(s, 0.5f);
}

Sound truckFall() {
    Sound s = mono(0.9f);
    Rng rng(53);
    addThump(s, 0.0f, 110.0f, 38.0f, 0.05f, 0.2f, 1.3f);
    addNoiseBurst(s, rng, 0.0f, 300.0f, 0.7f, 0.12f, 1.0f);
    // Five rattles at 0.05, 0.12, 0.19, 0.26 and 0.33 s, each 400 Hz higher than the one before.
    for (int k = 0; k < 5; ++k) addNoiseBurst(s, rng, 0.05f + 0.07f * static_cast<float>(k), 2500.0f + 400.0f * k, 6.0f, 0.03f, 0.35f);  // chains and springs
    for (float& x : s.samples) x = softClip(1.5f * x);
    return finish(s, 0.9f, 0.0005f, 0.1f);
}

// A klaxon: two rising blasts of a buzzy horn.
Sound militaryAlarm() {
    Sound s = mono(1.7f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // Time within the current blast; 1.7 s holds exactly two of 0.85 s. The pitch rises from
        // 280 to 600 Hz in the first 0.6 s and then holds.
        float u = std::fmod(t, 0.85f);
        float f = 280.0f + 320.0f * std::min(u / 0.6f, 1.0f);
        float dt = f / kRate;
        phase = std::fmod(phase + dt, 1.0f);
        // The horn falls silent by 0.79 s, so the jump back to the low pitch at 0.85 s is not
        // heard.
        float env = u < 0.75f ? std::min(1.0f, u / 0.02f) : std::max(0.0f, 1.0f - (u - 0.75f) / 0.04f);
        s.samples[i] = softClip(2.5f * (sawWave(phase, dt) + 0.5f * squareWave(phase, dt))) * env;
    }
    Biquad bp = Biquad::bandpass(1100.0f, 0.6f, kRate);
    for (float& x : s.samples) x = bp.process(x) * 1.6f;
    return finish(s, 0.8f);
}

Sound thunder() {
    Sound s = mono(3.2f);
    Rng rng(61);
    addNoiseBurst(s, rng, 0.0f, 2500.0f, 0.4f, 0.06f, 1.0f);
    Biquad lp = Biquad::lowpass(260.0f, 0.8f, kRate);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // Two slow sines multiplied give an uneven swell, with the level kept between 0.2 and 1.
        float roll = 0.6f + 0.4f * std::sin(kTwoPi * 1.3f * t) * std::sin(kTwoPi * 0.45f * t);
        s.samples[i] += lp.process(rng.signedUnit()) * 5.0f * std::min(1.0f, t / 0.05f) * expDecay(t, 1.1f) * roll;
    }
    return finish(s, 0.9f, 0.001f, 0.4f);
}

// Helicopter: 15 blade slaps and a turbine whine per 1.2 s loop, all periodic in the loop.
Sound chopperLoop() {
    Sound s = mono(1.2f);
    Rng rng(62);
    std::vector<float> noise(s.samples.size());
    for (float& x : noise) x = rng.signedUnit();
    Biquad lp = Biquad::lowpass(400.0f, 0.8f, kRate);
    // The noise is filtered before the slaps shape it; filtering afterwards would blunt their
    // sharp starts.
    periodicFilter(noise, [&](float x) { return lp.process(x); });
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // Position within one blade turn of 80 ms, 15 of which fill the loop. The slap fades with
        // a time constant of 0.08 turns, about 6.4 ms.
        float blade = std::fmod(t * 12.5f, 1.0f);
        float slap = std::exp(-blade / 0.08f);
        // The steady tones fit the loop too: 1650 Hz makes 1980 cycles in 1.2 s and 62.5 Hz makes
        // 75. The low one has five cycles per slap, so each slap starts it at the same phase.
        s.samples[i] = noise[i] * 3.0f * (0.3f + slap) + 0.05f * std::sin(kTwoPi * 1650.0f * t) + 0.5f * std::sin(kTwoPi * 62.5f * t) * slap;
    }
    normalize(s.samples, 0.8f);
    return s;
}

// Police siren: a wail up and down once per 2 s loop.
Sound policeSiren() {
    Sound s = mono(2.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        float t = timeAt(i);
        // From 650 Hz up to 1350 at 1 s and back. The cosine averages out over the loop, leaving
        // 1000 Hz x 2 s = 2000 whole cycles, so the phase meets its start.
        float f = 1000.0f - 350.0f * std::cos(kTwoPi * t / 2.0f);
        phase = std::fmod(phase + f / kRate, 1.0f);
        s.samples[i] = 0.6f * sineWave(phase) + 0.2f * triangleWave(phase);
    }
    normalize(s.samples, 0.6f);
    return s;
}

// The story's speech bubbles: a radio chirp for the soldier, a low double beep for the truck.
Sound textSoldier() {
    Sound s = mono(0.3f);
    Rng rng(71);
    addNoiseBurst(s, rng, 0.0f, 2000.0f, 0.7f, 0.05f, 0.6f);
    addTone(s, 0.04f, 0.09f, 1400.0f, 0.3f, 0.5f);
    addTone(s, 0.14f, 0.09f, 1900.0f, 0.3f, 0.5f);
    return finish(s, 0.6f);
}

Sound textTruck() {
    Sound s = mono(0.3f);
    addTone(s, 0.0f, 0.1f, 520.0f, 0.35f, 0.35f);
    addTone(s, 0.14f, 0.12f, 390.0f, 0.35f, 0.35f);
    return finish(s, 0.6f);
}

// The table holds plain functions without arguments, so each song needs its own small wrapper
// below to bind it.
Sound music(Song (*song)()) { return renderSong(song(), kMusicRate); }
Sound bg1() { return music(songHighwayFury); }
Sound bg2() { return music(songNeonConvoy); }
Sound bg3() { return music(songBreakneck); }
Sound menu() { return music(songMenuTheme); }

}  // namespace

const std::vector<SoundAsset>& soundAssets() {
    // Built on the first call and kept for the whole run. It stores only function pointers, so
    // nothing is synthesized until a maker is called. The loop flag must match how the maker ends:
    // true only for those that do not fade their ends.
    static const std::vector<SoundAsset> assets = {
        {"sounds/snd_engine", engineLoop, true},
        {"sounds/snd_gun_machinegun", gunMachinegun, false},
        {"sounds/snd_gun_heavy", gunHeavy, false},
        {"sounds/snd_gun_launcher", gunLauncher, false},
        {"sounds/snd_explosion_big", explosionBig, false},
        {"sounds/snd_explosion_small", explosionSmall, false},
        {"sounds/snd_shell_blast", shellBlast, false},
        {"sounds/snd_collect_coin", collectCoin, false},
        {"sounds/snd_collect_ammo", collectAmmo, false},
        {"sounds/snd_collect_nitro", collectNitro, false},
        {"sounds/snd_collect_jumbo", collectJumbo, false},
        {"sounds/snd_btnclick", buttonClick, false},
        {"sounds/snd_swipe", swipe, false},
        {"sounds/snd_truckfall", truckFall, false},
        {"sounds/snd_military_alarm", militaryAlarm, false},
        {"sounds/snd_thunder", thunder, false},
        {"sounds/snd_chopper", chopperLoop, true},
        {"sounds/snd_police_siren", policeSiren, true},
        {"sounds/snd_text_soldier", textSoldier, false},
        {"sounds/snd_text_truck", textTruck, false},
        {"sounds/snd_bg1", bg1, true},
        {"sounds/snd_bg2", bg2, true},
        {"sounds/snd_bg3", bg3, true},
        {"sounds/snd_menu", menu, true},
    };
    return assets;
}

}  // namespace gr::assetgen
