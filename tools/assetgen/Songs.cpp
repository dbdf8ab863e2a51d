/*
 * Builds four songs as plain note data; no audio is made here. Each song function sets tempo and
 * length, turns a chord string into one chord per bar, and feeds the chords to small pattern
 * builders that return events timed in beats from the loop start. Those events are appended to
 * tracks, and the finished tracks are gathered into the song at the end. The chord lists and drum
 * patterns must agree with the bar count, since the builders emit one bar for each chord they get.
 */
#include "assetgen/Songs.h"

namespace gr::assetgen {

namespace {

// Appends rather than replaces, so a track can be put together from several patterns; events need
// not arrive in time order across calls.
void add(Track& t, const std::vector<NoteEvent>& events) { t.events.insert(t.events.end(), events.begin(), events.end()); }

Track track(Instrument i, float gain, float pan, float reverb) {
    Track t;
    t.instrument = i;
    t.gain = gain;
    t.pan = pan;
    t.reverb = reverb;
    return t;
}

// Eighth notes on each bar's chord root; `octaveStep` lifts the listed eighths by an octave.
std::vector<NoteEvent> rootEighths(const std::vector<Chord>& chords, int octaveShift, unsigned octaveMask, float length) {
    std::vector<NoteEvent> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        for (int e = 0; e < 8; ++e) {
            // Bit e of the mask stands for eighth e, counted from the low end: 0b01000000 lifts
            // only e = 6, at beat 3 of the bar, while 0b10101010 lifts the four off-beat eighths.
            int n = chords[bar].root + octaveShift + ((octaveMask >> e) & 1u ? 12 : 0);
            // Eighths 0 and 4, half a bar apart, get the full velocity and the rest 0.8. A length
            // under 0.5 leaves a gap before the next note.
            out.push_back({static_cast<float>(bar) * 4.0f + e * 0.5f, length, {n}, e % 4 == 0 ? 1.0f : 0.8f});
        }
    return out;
}

// Each chord is held until the next one begins, with no gap. With 4 beats per chord, chord 3
// starts at beat 12 and ends at 16.
std::vector<NoteEvent> sustainedChords(const std::vector<Chord>& chords, int inversion, float beatsPerChord) {
    std::vector<NoteEvent> out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar)
        out.push_back({static_cast<float>(bar) * beatsPerChord, beatsPerChord, triad(chords[bar], inversion), 0.9f});
    return out;
}

// Up-and-down arpeggio through each bar's triad (and its octave) in steps of `stepBeats`.
std::vector<NoteEvent> arpeggio(const std::vector<Chord>& chords, int octaveShift, float stepBeats) {
    std::vector<NoteEvent> out;
    // Six steps that do not repeat the top or bottom note, so the run goes 0 1 2 3 2 1 and then 0
    // again without a stutter.
    const int order[6] = {0, 1, 2, 3, 2, 1};
    // Steps of 0.25 give 16 notes a bar. The cast truncates, so a step that does not divide 4
    // leaves a rest at the bar's end: 0.75 gives 5 notes, or 3.75 beats.
    auto steps = static_cast<int>(4.0f / stepBeats);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> t = triad(chords[bar]);
        // Index 3 in the order table is this added octave, which relies on triad returning three
        // notes.
        t.push_back(t[0] + 12);
        for (int s = 0; s < steps; ++s) {
            // The pattern restarts in each bar because s does: with 16 steps it runs through twice
            // and then plays four more notes.
            int n = t[static_cast<std::size_t>(order[s % 6])] + octaveShift;
            out.push_back({static_cast<float>(bar) * 4.0f + s * stepBeats, stepBeats * 0.9f, {n}, s % 4 == 0 ? 1.0f : 0.75f});
        }
    }
    return out;
}

// For drums only: the note list stays empty, and the beats are absolute positions in the song, not
// positions within a bar.
std::vector<NoteEvent> hits(std::initializer_list<float> beats, float velocity = 1.0f) {
    std::vector<NoteEvent> out;
    for (float b : beats) out.push_back({b, 1.0f, {}, velocity});
    return out;
}

}  // namespace

Song songHighwayFury() {
    Song s;
    s.bpm = 140.0f;
    s.bars = 16;
    // Sixteen chords for sixteen bars. 64 beats at 140 BPM last about 27.4 seconds.
    auto chords = progression("Em Em C D Em Em C B | C D Em Em C D B B", 2);

    Track kick = track(Instrument::Kick, 0.9f, 0.0f, 0.0f);
    add(kick, drums("X.......x.x.....", s.bars));
    Track snare = track(Instrument::Snare, 0.55f, 0.05f, 0.25f);
    // The four literals join into one pattern of 64 sixteenths, so the extra hits at its end come
    // once in four bars.
    add(snare, drums("....X.......X..." "....X.......X..." "....X.......X..." "....X.......X.xx", s.bars));
    Track hats = track(Instrument::HatClosed, 0.22f, 0.3f, 0.0f);
    add(hats, drums("x.x.x.x.x.x.X.x.", s.bars));
    Track crash = track(Instrument::Crash, 0.35f, -0.3f, 0.3f);
    // Beat 32 is the start of the ninth bar, so the crash marks both halves of the song.
    add(crash, hits({0.0f, 32.0f}));

    Track bass = track(Instrument::Bass, 0.6f, 0.0f, 0.0f);
    add(bass, rootEighths(chords, 0, 0b01000000u, 0.45f));
    Track guitar = track(Instrument::Power, 0.3f, -0.45f, 0.12f);
    add(guitar, rootEighths(chords, 12, 0u, 0.3f));
    // The same part as the first guitar on the opposite side, a little quieter and shorter, which
    // widens the sound.
    Track guitar2 = track(Instrument::Power, 0.22f, 0.45f, 0.12f);
    add(guitar2, rootEighths(chords, 12, 0u, 0.28f));

    Track riff = track(Instrument::Pluck, 0.3f, 0.35f, 0.3f);
    // 32 steps of half a beat fill beats 16 to 32, so the riff stops where the lead begins.
    add(riff, melody("E4 . G4 . A4 . B4 . | E4 . G4 . A4 B4 D5 B4 | C5 . B4 . G4 . E4 . | D#4 . F#4 . A4 . B4 .", 0.5f, 16.0f));

    Track lead = track(Instrument::Lead, 0.42f, -0.1f, 0.35f);
    add(lead, melody("E5 - D5 E5 G5 - E5 D5 | F#5 - - E5 D5 - A4 - | B4 - - - E5 - G5 - | A5 - G5 F#5 E5 - - - |"
                     "E5 - D5 E5 G5 - A5 - | B5 - A5 G5 F#5 - D5 - | D#5 - - - F#5 - B5 - | A5 - G5 - F#5 - D#5 -",
                     0.5f, 32.0f));
    s.tracks = {kick, snare, hats, crash, bass, guitar, guitar2, riff, lead};
    return s;
}

Song songNeonConvoy() {
    Song s;
    s.bpm = 118.0f;
    s.bars = 16;
    auto chords = progression("Am F C G Am F C G | F G Am Am F G E E", 2);
    // The same chords as above, one octave higher, for the pad and arpeggio. A change to one
    // string must be made in the other, or bass and harmony part ways.
    auto upper = progression("Am F C G Am F C G | F G Am Am F G E E", 3);

    Track kick = track(Instrument::Kick, 0.85f, 0.0f, 0.0f);
    add(kick, drums("X...x...X...x...", s.bars));
    Track clap = track(Instrument::Snare, 0.45f, 0.0f, 0.4f);
    add(clap, drums("....X.......X...", s.bars));
    Track hats = track(Instrument::HatClosed, 0.16f, 0.35f, 0.05f);
    add(hats, drums("x.xxx.xxx.xxx.xx", s.bars));
    Track open = track(Instrument::HatOpen, 0.14f, -0.35f, 0.1f);
    add(open, drums("..x...x...x...x.", s.bars));
    Track crash = track(Instrument::Crash, 0.3f, 0.3f, 0.4f);
    add(crash, hits({0.0f, 32.0f}));

    Track bass = track(Instrument::Bass, 0.55f, 0.0f, 0.0f);
    add(bass, rootEighths(chords, 0, 0b10101010u, 0.4f));
    Track pad = track(Instrument::Pad, 0.28f, 0.0f, 0.6f);
    add(pad, sustainedChords(upper, 1, 4.0f));
    Track arp = track(Instrument::Pluck, 0.24f, 0.4f, 0.45f);
    // Sixteenth notes, lifted another octave above the pad that plays the same chords.
    add(arp, arpeggio(upper, 12, 0.25f));

    Track lead = track(Instrument::Lead, 0.4f, -0.15f, 0.5f);
    add(lead, melody("C5 - - - A4 - C5 - | D5 - - - B4 - G4 - | E5 - - - - - D5 C5 | D5 - C5 - B4 - A4 - |"
                     "C5 - - - F5 - - - | D5 - - - G5 - F5 - | E5 - - - G#5 - - - | B5 - - - - - - -",
                     0.5f, 32.0f));
    s.tracks = {kick, clap, hats, open, crash, bass, pad, arp, lead};
    return s;
}

Song songBreakneck() {
    Song s;
    s.bpm = 170.0f;
    s.bars = 16;
    auto low = progression("Dm Dm Bb Bb Gm Gm A A | Dm Dm Bb Bb Gm A Dm Dm", 1);
    auto mid = progression("Dm Dm Bb Bb Gm Gm A A | Dm Dm Bb Bb Gm A Dm Dm", 3);

    Track kick = track(Instrument::Kick, 0.9f, 0.0f, 0.0f);
    add(kick, drums("X.........X....." "X.....x...X.....", s.bars));
    Track snare = track(Instrument::Snare, 0.55f, 0.0f, 0.2f);
    add(snare, drums("....X.......X..." "....X..x....X.x.", s.bars));
    Track hats = track(Instrument::HatClosed, 0.18f, 0.3f, 0.0f);
    add(hats, drums("x.x.x.xxx.x.x.xx", s.bars));
    Track crash = track(Instrument::Crash, 0.3f, -0.2f, 0.3f);
    add(crash, hits({0.0f, 32.0f}));

    Track reese = track(Instrument::Reese, 0.5f, 0.0f, 0.05f);
    // Reads the bars with an even index only and holds that root for 7.5 of 8 beats, so a chord on
    // an odd bar is not followed here.
    for (std::size_t bar = 0; bar < low.size(); bar += 2)
        reese.events.push_back({static_cast<float>(bar) * 4.0f, 7.5f, {low[bar].root + 12}, 1.0f});
    Track stab = track(Instrument::Stab, 0.3f, 0.3f, 0.45f);
    for (std::size_t bar = 0; bar < mid.size(); ++bar) {
        // The two stabs fall off the beat, at 0.75 and 2.5 within the bar, the second one softer.
        stab.events.push_back({bar * 4.0f + 0.75f, 0.25f, triad(mid[bar]), 0.9f});
        stab.events.push_back({bar * 4.0f + 2.5f, 0.25f, triad(mid[bar]), 0.7f});
    }
    Track pad = track(Instrument::Pad, 0.2f, -0.2f, 0.6f);
    add(pad, sustainedChords(mid, 2, 4.0f));

    Track lead = track(Instrument::Lead, 0.38f, -0.1f, 0.4f);
    add(lead, melody("D5 - F5 - A5 - G5 F5 | E5 - - - C#5 - - - | D5 - F5 - Bb5 - A5 G5 | F5 - - - D5 - - - |"
                     "G5 - - - F5 - E5 - | C#5 - E5 - A5 - - - | D6 - - - A5 - F5 - | D5 - - - - - - -",
                     0.5f, 32.0f));
    s.tracks = {kick, snare, hats, crash, reese, stab, pad, lead};
    return s;
}

Song songMenuTheme() {
    Song s;
    s.bpm = 100.0f;
    s.bars = 8;
    auto low = progression("C G Am F C G F G", 2);
    auto mid = progression("C G Am F C G F G", 3);

    Track kick = track(Instrument::Kick, 0.7f, 0.0f, 0.0f);
    add(kick, drums("X.......X..x....", s.bars));
    Track snare = track(Instrument::Snare, 0.4f, 0.0f, 0.4f);
    add(snare, drums("....X.......X...", s.bars));
    Track hats = track(Instrument::HatClosed, 0.14f, 0.3f, 0.05f);
    add(hats, drums("x.x.x.x.x.x.x.x.", s.bars));
    Track tom = track(Instrument::Tom, 0.4f, -0.3f, 0.2f);
    // A fill in the last bar, which starts at beat 28: four eighths, then four sixteenths that run
    // up to the loop's end at 32.
    add(tom, hits({29.0f, 29.5f, 30.0f, 30.5f, 31.0f, 31.25f, 31.5f, 31.75f}, 0.8f));

    Track bass = track(Instrument::Bass, 0.5f, 0.0f, 0.0f);
    for (std::size_t bar = 0; bar < low.size(); ++bar) {
        bass.events.push_back({bar * 4.0f, 1.8f, {low[bar].root}, 1.0f});
        // Seven semitones above the root is the fifth. Each note lasts 1.8 of its 2 beats, so the
        // two stay apart.
        bass.events.push_back({bar * 4.0f + 2.0f, 1.8f, {low[bar].root + 7}, 0.85f});
    }
    Track pad = track(Instrument::Pad, 0.3f, 0.0f, 0.6f);
    add(pad, sustainedChords(mid, 1, 4.0f));
    Track arp = track(Instrument::Pluck, 0.22f, 0.4f, 0.5f);
    add(arp, arpeggio(mid, 12, 0.5f));

    Track lead = track(Instrument::Lead, 0.38f, -0.15f, 0.5f);
    add(lead, melody("C5 - E5 - G5 - - - | D5 - - B4 G4 - - - | C5 - E5 - A5 - G5 - | F5 - - - E5 - C5 - |"
                     "C5 - E5 - G5 - C6 - | B5 - - A5 G5 - D5 - | F5 - A5 - C6 - A5 - | G5 - - - - - - -",
                     0.5f, 0.0f));
    s.tracks = {kick, snare, hats, tom, bass, pad, arp, lead};
    return s;
}

}  // namespace gr::assetgen
