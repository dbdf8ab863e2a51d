#pragma once
// A small sequencer for the game's music: tracks of note events played by
// synthesized instruments, mixed in stereo with a reverb, rendered as a loop
// whose end flows into its start (tails wrap around, so the loop has no seam).

#include <string>
#include <vector>

#include "assetgen/Wav.h"

namespace gr::assetgen {

enum class Instrument { Kick, Snare, HatClosed, HatOpen, Crash, Tom, Bass, Reese, Lead, Pad, Power, Pluck, Stab };

struct NoteEvent {
    float beat = 0.0f;        // start, in beats from the loop start
    float length = 1.0f;      // beats held
    std::vector<int> notes;   // MIDI notes (drums ignore them)
    float velocity = 1.0f;
};

struct Track {
    Instrument instrument = Instrument::Lead;
    std::vector<NoteEvent> events;
    float gain = 1.0f;
    float pan = 0.0f;         // -1 left .. 1 right
    float reverb = 0.0f;      // send to the reverb
};

struct Song {
    float bpm = 120.0f;
    int bars = 8;             // of four beats
    std::vector<Track> tracks;
};

Sound renderSong(const Song& song, int rate);

// Pattern helpers. A melody is tokens of `stepBeats` each: a note ("E4", "F#3",
// "Bb2"), "-" holds the previous note one more step, "." is silence, "|" is
// ignored (bar lines for the reader).
std::vector<NoteEvent> melody(const std::string& tokens, float stepBeats, float startBeat = 0.0f, int transpose = 0);
// A drum line: one character per sixteenth, 'x' a hit, 'X' an accent, '.' nothing;
// repeated over `bars` bars (the pattern may span several bars).
std::vector<NoteEvent> drums(const std::string& pattern, int bars);
// MIDI number of a note name ("C4" = 60); -1 when it is not one.
int noteNumber(const std::string& name);

struct Chord {
    int root;            // MIDI
    bool minor;
};
// One chord per bar; `name` like "Em", "C", "F#m", octave from `octave`.
std::vector<Chord> progression(const std::string& names, int octave);
std::vector<int> triad(const Chord& c, int inversionUp = 0);

}  // namespace gr::assetgen
