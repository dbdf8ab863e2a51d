/*
 * Renders a song of tracks and note events into a stereo loop, and parses the short text notations
 * for notes, drum patterns and chords. renderSong has renderEvent add each event to a mono part,
 * mixes the part into left, right and a reverb send, then folds what runs past the loop's end back
 * onto its start so that it repeats without a gap. The parsers stand apart from the rendering and
 * produce events or chords; noteNumber reads the pitches for melody and progression. Random seeds
 * come from track and event positions, so a song renders alike each time.
 */
#include "assetgen/Music.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "assetgen/Dsp.h"
#include "assetgen/Rng.h"

namespace gr::assetgen {

namespace {

constexpr float kTailSeconds = 2.5f;  // the longest release and reverb tail, wrapped onto the loop start

// Chamberlin state-variable filter: cheap enough to sweep its cutoff every sample.
struct Svf {
    // State carried from sample to sample, so the filter must be fed in time order.
    float low = 0.0f, band = 0.0f;
    float lowpass(float x, float hz, float q, float rate) {
        // The cap keeps f below about 1.18; this kind of filter loses stability when f grows too
        // large.
        float f = 2.0f * std::sin(kPi * std::min(hz, rate * 0.2f) / rate);
        // low takes the previous band, and high then takes the new low. This order is part of the
        // filter, and changing it alters the response and the stable range.
        low += f * band;
        float high = x - low - band / q;
        band += f * high;
        return low;
    }
};

struct Voice {
    Instrument inst;
    float velocity;
    float held;      // seconds the note is held
};

// Sets both the length of the rendered event and the release passed to adsr, so that the buffer
// does not end before the envelope does.
float releaseOf(Instrument i) {
    switch (i) {
        case Instrument::Pad: return 0.9f;
        case Instrument::Lead: return 0.18f;
        case Instrument::Bass: case Instrument::Reese: return 0.06f;
        case Instrument::Power: return 0.08f;
        case Instrument::Pluck: case Instrument::Stab: return 0.35f;
        case Instrument::Crash: return 1.6f;
        default: return 0.5f;
    }
}

// Renders one event into `out` (mono), starting at index `start` of a buffer that is long enough.
void renderEvent(const Voice& v, const std::vector<int>& notes, int rate, std::uint32_t seed, std::vector<float>& out,
                 std::size_t start) {
    const float sr = static_cast<float>(rate);
    float total = v.held + releaseOf(v.inst);
    // These drums ring for a fixed time, whatever the length of the event.
    if (v.inst == Instrument::Kick || v.inst == Instrument::Snare || v.inst == Instrument::HatClosed ||
        v.inst == Instrument::HatOpen || v.inst == Instrument::Tom)
        total = 0.6f;
    auto n = static_cast<std::size_t>(total * sr);
    // Cuts an event that would outrun the buffer. `start` must not lie past the end, or the
    // subtraction wraps around; renderSong skips such events.
    if (start + n > out.size()) n = out.size() - start;
    Rng rng(seed);
    Biquad bp1 = Biquad::bandpass(1800.0f, 0.8f, sr), hp = Biquad::highpass(7000.0f, 0.7f, sr);
    Biquad crashHp = Biquad::highpass(4000.0f, 0.5f, sr);
    Svf svf[3];
    // Three oscillator phases per note: note k owns entries 3k to 3k + 2. Random starting points
    // keep stacked saws from all jumping at the same sample.
    std::vector<float> phases(notes.size() * 3, 0.0f);
    for (std::size_t k = 0; k < phases.size(); ++k) phases[k] = rng.uniform();
    float kickPhase = 0.0f;
    const float vel = v.velocity;

    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / sr;
        float s = 0.0f;
        switch (v.inst) {
            case Instrument::Kick: {
                // The pitch drops from 168 Hz towards 48 Hz. Because it changes, the phase is
                // summed step by step; multiplying the current pitch by t would give a wrong
                // sweep.
                float f = 48.0f + 120.0f * std::exp(-t / 0.035f);
                kickPhase += f / sr;
                s = std::sin(kTwoPi * kickPhase) * expDecay(t, 0.22f) + 0.3f * rng.signedUnit() * expDecay(t, 0.004f);
                s = softClip(1.6f * s);
                break;
            }
            case Instrument::Snare: {
                float noise = bp1.process(rng.signedUnit()) * 2.2f;
                s = noise * expDecay(t, 0.11f) + 0.5f * std::sin(kTwoPi * 185.0f * t) * expDecay(t, 0.05f);
                break;
            }
            case Instrument::HatClosed: s = hp.process(rng.signedUnit()) * expDecay(t, 0.025f); break;
            case Instrument::HatOpen: s = hp.process(rng.signedUnit()) * expDecay(t, 0.16f); break;
            case Instrument::Crash: s = crashHp.process(rng.signedUnit()) * expDecay(t, 0.7f) * 0.8f; break;
            case Instrument::Tom: {
                float f = 90.0f + 60.0f * std::exp(-t / 0.06f);
                kickPhase += f / sr;
                s = std::sin(kTwoPi * kickPhase) * expDecay(t, 0.18f);
                break;
            }
            default: {
                float env = 0.0f;
                for (std::size_t k = 0; k < notes.size(); ++k) {
                    float hz = midiToHz(static_cast<float>(notes[k]));
                    float x = 0.0f;
                    float* ph = &phases[k * 3];
                    switch (v.inst) {
                        case Instrument::Bass: {
                            float dt = hz / sr;
                            ph[0] = std::fmod(ph[0] + dt, 1.0f);
                            // A sine one octave below the note. It needs its own phase, as half of
                            // ph[0] would jump at each wrap of the saw.
                            ph[1] = std::fmod(ph[1] + dt * 0.5f, 1.0f);
                            x = 0.7f * sawWave(ph[0], dt) + 0.6f * sineWave(ph[1]);
                            // The cutoff starts at 1700 Hz and sinks towards 300 Hz, which gives
                            // the note a bright start.
                            x = svf[0].lowpass(x, 300.0f + 1400.0f * expDecay(t, 0.08f), 1.2f, sr);
                            env = adsr(t, 0.004f, 0.1f, 0.8f, releaseOf(v.inst), v.held);
                            break;
                        }
                        case Instrument::Reese: {
                            for (int d = 0; d < 2; ++d) {
                                // The two saws drift against each other by 0.8 percent of the
                                // pitch: a 55 Hz note beats about once in 2.3 seconds.
                                float dt = hz * (d == 0 ? 0.996f : 1.004f) / sr;
                                ph[d] = std::fmod(ph[d] + dt, 1.0f);
                                x += 0.5f * sawWave(ph[d], dt);
                            }
                            // Clipped before the filter, so that the filter also softens the
                            // harmonics the clipping adds. The cutoff swings between 400 and 1000
                            // Hz, starting anew with each note.
                            x = svf[0].lowpass(softClip(1.5f * x), 700.0f + 300.0f * std::sin(kTwoPi * 0.5f * t), 1.5f, sr);
                            env = adsr(t, 0.01f, 0.1f, 0.9f, releaseOf(v.inst), v.held);
                            break;
                        }
                        case Instrument::Lead: {
                            // Vibrato waits 0.15 s, so short notes keep a steady pitch.
                            float vib = t > 0.15f ? 0.004f * std::sin(kTwoPi * 5.5f * t) : 0.0f;
                            float dt = hz * (1.0f + vib) / sr;
                            ph[0] = std::fmod(ph[0] + dt, 1.0f);
                            ph[1] = std::fmod(ph[1] + dt * 1.003f, 1.0f);
                            x = 0.5f * squareWave(ph[0], dt, 0.3f) + 0.4f * sawWave(ph[1], dt);
                            x = svf[0].lowpass(x, 2600.0f + 1500.0f * expDecay(t, 0.12f), 0.9f, sr);
                            env = adsr(t, 0.01f, 0.15f, 0.7f, releaseOf(v.inst), v.held);
                            break;
                        }
                        case Instrument::Pad: {
                            const float detune[3] = {0.994f, 1.0f, 1.006f};
                            for (int d = 0; d < 3; ++d) {
                                float dt = hz * detune[d] / sr;
                                ph[d] = std::fmod(ph[d] + dt, 1.0f);
                                x += sawWave(ph[d], dt) * 0.33f;
                            }
                            x = svf[k % 3].lowpass(x, 900.0f + 400.0f * std::sin(kTwoPi * 0.2f * t), 0.8f, sr);
                            env = adsr(t, 0.35f, 0.5f, 0.8f, releaseOf(v.inst), v.held);
                            break;
                        }
                        case Instrument::Power: {
                            // 1.4983 is seven equal-tempered semitones, in tune with midiToHz, so
                            // a single note number sounds as a whole power chord.
                            const float ratios[3] = {1.0f, 1.4983f, 2.0f};  // root, fifth, octave
                            for (int d = 0; d < 3; ++d) {
                                float dt = hz * ratios[d] / sr;
                                ph[d] = std::fmod(ph[d] + dt, 1.0f);
                                x += sawWave(ph[d], dt) * 0.4f;
                            }
                            // Each note is clipped by itself, before the notes are summed, so the
                            // notes of a chord do not distort one another here.
                            x = softClip(4.0f * x);
                            x = svf[0].lowpass(x, 2200.0f + 1800.0f * expDecay(t, 0.05f), 0.8f, sr);
                            env = adsr(t, 0.003f, 0.12f, 0.55f, releaseOf(v.inst), v.held);
                            break;
                        }
                        case Instrument::Pluck:
                        case Instrument::Stab: {
                            float dt = hz / sr;
                            ph[0] = std::fmod(ph[0] + dt, 1.0f);
                            ph[1] = std::fmod(ph[1] + dt * 1.005f, 1.0f);
                            x = 0.5f * sawWave(ph[0], dt) + 0.5f * squareWave(ph[1], dt, 0.5f);
                            float tau = v.inst == Instrument::Pluck ? 0.09f : 0.2f;
                            x = svf[0].lowpass(x, 400.0f + 3500.0f * expDecay(t, tau), 1.1f, sr);
                            // Pluck has no sustain and is silent 0.252 s after its start even if
                            // held longer; Stab stays at 0.4 until its release.
                            env = adsr(t, 0.002f, 0.25f, v.inst == Instrument::Pluck ? 0.0f : 0.4f, releaseOf(v.inst), v.held);
                            break;
                        }
                        default: break;
                    }
                    s += x * env;
                }
                // Voices with unrelated phases add in power, so the root of the count keeps a
                // chord about as loud as one note: three notes are scaled by about 0.58.
                if (!notes.empty()) s /= std::sqrt(static_cast<float>(notes.size()));
                break;
            }
        }
        // Adds to the buffer, so overlapping events of a track sound together.
        out[start + i] += s * vel;
    }
}

}  // namespace

Sound renderSong(const Song& song, int rate) {
    const float beatSeconds = 60.0f / song.bpm;
    // Four beats to a bar. At 120 bpm and 44100 Hz, 8 bars make 16 s, or 705600 frames. Rounding
    // the total once keeps beat errors from piling up.
    const auto loopFrames = static_cast<std::size_t>(std::lround(song.bars * 4 * beatSeconds * rate));
    const auto tailFrames = static_cast<std::size_t>(kTailSeconds * rate);
    const std::size_t frames = loopFrames + tailFrames;
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f), send(frames, 0.0f), part(frames, 0.0f);

    for (std::size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& tr = song.tracks[ti];
        std::fill(part.begin(), part.end(), 0.0f);
        for (std::size_t ei = 0; ei < tr.events.size(); ++ei) {
            const NoteEvent& e = tr.events[ei];
            auto start = static_cast<std::size_t>(std::lround(e.beat * beatSeconds * rate));
            // An event at or past the loop's end is dropped, not wrapped. This also keeps `start`
            // inside the buffer for renderEvent.
            if (start >= loopFrames) continue;
            Voice v{tr.instrument, e.velocity, e.length * beatSeconds};
            // The seed depends on both indices, so inserting an event or a track changes the noise
            // and phases of those after it.
            renderEvent(v, e.notes, rate, hash3(static_cast<std::int32_t>(ti), static_cast<std::int32_t>(ei), 0x5eedu), part, start);
        }
        // Equal-power panning: the squares of both gains add up to the square of the track's gain,
        // and a centred track gets about 0.71 of it on each side. pan must stay in [-1, 1], or a
        // root of a negative number results.
        float gl = tr.gain * std::sqrt(0.5f * (1.0f - tr.pan)), gr = tr.gain * std::sqrt(0.5f * (1.0f + tr.pan));
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] += part[i] * gl;
            right[i] += part[i] * gr;
            send[i] += part[i] * tr.gain * tr.reverb;
        }
    }

    // Reads only past the loop's end and writes only before it, so nothing is added twice. The
    // loop must hold at least one frame, since its length is the divisor.
    for (std::size_t j = loopFrames; j < frames; ++j) send[j % loopFrames] += send[j];  // sends of note tails wrap too
    // Both sides hear the same mono send; their different decay and damping make the reverb
    // stereo.
    Reverb rl(rate, 1.6f, 0.35f), rr(rate, 1.75f, 0.4f);
    // Run the reverb over the loop twice so the start of the loop hears the tail of its end.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < loopFrames; ++i) {
            float wl = rl.process(send[i]), wr = rr.process(send[i]);
            // The first pass just fills the delay lines, and its output is discarded.
            if (pass == 1) {
                left[i] += 0.5f * wl;
                right[i] += 0.5f * wr;
            }
        }

    Sound out;
    out.rate = rate;
    out.channels = 2;
    out.samples.resize(loopFrames * 2);
    for (std::size_t i = 0; i < loopFrames; ++i) {
        float l = left[i], r = right[i];
        // Steps by whole loops because a loop shorter than the tail is overlaid more than once: a
        // 1 s loop takes in its 2.5 s tail in three pieces.
        for (std::size_t j = i + loopFrames; j < frames; j += loopFrames) {  // note tails past the end wrap around
            l += left[j];
            r += right[j];
        }
        out.samples[2 * i] = softClip(l * 0.8f);
        out.samples[2 * i + 1] = softClip(r * 0.8f);
    }
    normalize(out.samples, 0.89f);
    return out;
}

// Reads a letter, an optional # or b, and an octave: C4 gives (4 + 1) * 12 + 0 = 60, and Bb3 gives
// 48 + 11 - 1 = 58. Callers take a negative result as no note.
int noteNumber(const std::string& name) {
    if (name.size() < 2) return -1;
    // Semitones above C, since octave numbers change at C and not at A.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int n = base[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    // An accidental with no octave after it, such as "C#", is rejected.
    if (i >= name.size()) return -1;
    int octave = 0;
    bool neg = name[i] == '-';
    if (neg) ++i;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    if (neg) octave = -octave;
    return (octave + 1) * 12 + n;
}

// Each token takes one step, except bar lines, which take no time. With steps of 0.5 from beat 0,
// "E3 - . G3" gives E3 at 0 with length 1 and G3 at 1.5.
std::vector<NoteEvent> melody(const std::string& tokens, float stepBeats, float startBeat, int transpose) {
    std::vector<NoteEvent> out;
    std::istringstream in(tokens);
    std::string tok;
    float beat = startBeat;
    bool holding = false;
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == "-") {
            // After a rest, "-" just prolongs the silence, because `holding` has been cleared.
            if (holding && !out.empty()) out.back().length += stepBeats;
        } else if (tok == ".") {
            holding = false;
        } else {
            std::vector<int> notes;
            std::size_t a = 0;
            while (a <= tok.size()) {  // chords: "E3+G3+B3"
                std::size_t plus = tok.find('+', a);
                int n = noteNumber(tok.substr(a, plus == std::string::npos ? std::string::npos : plus - a));
                // Unreadable names are left out of the chord. If none remain, the event is still
                // added with no notes, and the step passes as usual.
                if (n >= 0) notes.push_back(n + transpose);
                if (plus == std::string::npos) break;
                a = plus + 1;
            }
            out.push_back({beat, stepBeats, notes, 1.0f});
            holding = true;
        }
        beat += stepBeats;
    }
    return out;
}

std::vector<NoteEvent> drums(const std::string& pattern, int bars) {
    std::vector<NoteEvent> out;
    std::string p;
    // Spaces, bar lines and other characters are just for the reader and take no step.
    for (char c : pattern)
        if (c == 'x' || c == 'X' || c == '.') p += c;
    // Without a step to repeat, the modulo below would divide by zero.
    if (p.empty()) return out;
    const int steps = bars * 16;
    for (int s = 0; s < steps; ++s) {
        // Sixteen steps to a bar, with the pattern repeated until the bars are full: "x..." hits
        // on each beat. A length that does not divide 16 shifts against the bar lines.
        char c = p[static_cast<std::size_t>(s) % p.size()];
        if (c == '.') continue;
        out.push_back({static_cast<float>(s) * 0.25f, 0.25f, {}, c == 'X' ? 1.0f : 0.7f});
    }
    return out;
}

// Reads chord names, major unless they end in "m": "Am F" at octave 3 gives root 57 minor and root
// 53 major.
std::vector<Chord> progression(const std::string& names, int octave) {
    std::vector<Chord> out;
    std::istringstream in(names);
    std::string tok;
    while (in >> tok) {
        if (tok == "|") continue;
        bool minor = tok.size() > 1 && tok.back() == 'm';
        std::string root = minor ? tok.substr(0, tok.size() - 1) : tok;
        int n = noteNumber(root + std::to_string(octave));
        // An unreadable name leaves no gap, so the chords after it move up one place.
        if (n >= 0) out.push_back({n, minor});
    }
    return out;
}

std::vector<int> triad(const Chord& c, int inversionUp) {
    std::vector<int> t = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
    for (int i = 0; i < inversionUp; ++i) {
        // Lifts the lowest remaining note by an octave each time: C major on 60 with one inversion
        // becomes 64, 67, 72. Three inversions raise the whole chord by an octave.
        t[static_cast<std::size_t>(i % 3)] += 12;
    }
    std::sort(t.begin(), t.end());
    return t;
}

}  // namespace gr::assetgen
