// Sound sources and the audio system without a device: playing follows the
// clip length in the audio clock, pausing freezes it, and bad clips are named.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <optional>

#include "AudioTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

using namespace gr;
using namespace gr::testing;

namespace {

// Frames of 1/60 s until a clip of this length reads as finished.
int framesUntilSilent(AudioWorld& w, AudioSource& s, int limit = 1000) {
    // The count starts at the call, not at play(), so a sound already under way gives only its
    // remaining frames. A sound that never ends returns the limit instead of hanging the test.
    int n = 0;
    while (s.isPlaying() && n < limit) {
        w.frames(1);
        ++n;
    }
    return n;
}

}  // namespace

TEST(AudioSystem, IsPlayingLastsTheClipLengthInFrames) {
    struct Case {
        double seconds;
        int frames;  // 60 fps: the first frame whose clock reaches the length
    };
    // The count is the length times 60, rounded up: 0.26 s is 15.6 frames, so the sound still
    // plays after frame 15 and is done at 16. The 0.25 s clip is cut to 5512 whole samples, a hair
    // under 15 frames, which still gives 15.
    const Case cases[] = {{0.25, 15}, {0.5, 30}, {1.0, 60}, {0.26, 16}, {2.0, 120}};
    for (const Case& c : cases) {
        AudioWorld w({{"sounds/clip", c.seconds}});
        AudioSource& s = w.source("sounds/clip");
        w.frames(3);  // the clock has run before the sound starts
        s.play();
        EXPECT_TRUE(s.isPlaying()) << c.seconds;
        EXPECT_EQ(framesUntilSilent(w, s), c.frames) << c.seconds;
        // The voice must be given back as well, not just reported as finished by its source.
        EXPECT_EQ(w.audio->playingCount(), 0);
    }
}

TEST(AudioSystem, PlayRestartsAndStopEnds) {
    AudioWorld w({{"sounds/clip", 0.5}});
    AudioSource& s = w.source("sounds/clip");
    s.play();
    w.frames(20);
    EXPECT_NEAR(s.time(), 20 * kFrame, 1e-4);
    s.play();  // from the start again
    // Exactly zero, since no frame has run since the restart.
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    // All 30 frames again; a play() that merely carried on would leave only 10.
    EXPECT_EQ(framesUntilSilent(w, s), 30);
    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSystem, PauseAllFreezesSoundsAndResumeContinuesThem) {
    AudioWorld w({{"sounds/clip", 0.5}});
    AudioSource& s = w.source("sounds/clip");
    s.play();
    w.frames(10);
    w.audio->pauseAll();
    w.frames(300);  // five seconds paused
    // A paused sound still counts as playing, so game code waiting for its end keeps waiting
    // through the pause.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 10 * kFrame, 1e-4);
    // A sound started during the pause waits for the resume too.
    AudioSource& late = w.source("sounds/clip", "late");
    late.play();
    w.frames(100);
    EXPECT_DOUBLE_EQ(late.time(), 0.0);
    w.audio->resumeAll();
    // Of the clip's 30 frames 10 ran before the pause, so 20 are left.
    EXPECT_EQ(framesUntilSilent(w, s), 20);
    EXPECT_TRUE(late.isPlaying());
    // The late sound began moving at the resume and has used 20 of its 30 frames while the loop
    // above ran.
    EXPECT_EQ(framesUntilSilent(w, late), 10);
}

// The game's pause and the focus pause are held separately, and sound time moves only while
// neither is set. With a single shared flag, regaining focus would start the sounds behind an open
// pause menu.
TEST(AudioSystem, FocusPauseDoesNotUndoTheGamesPause) {
    AudioWorld w({{"sounds/clip", 0.5}});
    AudioSource& s = w.source("sounds/clip");
    s.play();
    w.audio->pauseAll();           // the pause menu
    w.audio->setFocusPaused(true); // the player switches away
    w.audio->setFocusPaused(false);
    w.frames(60);
    EXPECT_NEAR(s.time(), 0.0, 1e-9) << "coming back must not resume what the game paused";
    w.audio->resumeAll();
    w.audio->setFocusPaused(true);
    w.frames(60);
    EXPECT_NEAR(s.time(), 0.0, 1e-9) << "no focus, no sound time";
    w.audio->setFocusPaused(false);
    w.frames(6);
    // Only the 6 frames after both pauses ended count; the 120 frames run before them add nothing.
    EXPECT_NEAR(s.time(), 6 * kFrame, 1e-4);
}

TEST(AudioSystem, TimeScaleDoesNotSlowSounds) {
    // Sound plays in wall time: a stopped game clock (the pause menu) does not hold a sound.
    AudioWorld w({{"sounds/clip", 0.5}});
    AudioSource& s = w.source("sounds/clip");
    w.engine->setTimeScale(0.0f);
    s.play();
    EXPECT_EQ(framesUntilSilent(w, s), 30);
}

TEST(AudioSystem, MasterVolumeIsClampedAndKept) {
    AudioWorld w({});
    // Values are clamped to 0..1. NaN needs its own row because every ordered comparison with it
    // is false, so a plain clamp could let it through; it must end up as 0.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [in, expected] : cases) {
        w.audio->setMasterVolume(in);
        EXPECT_FLOAT_EQ(w.audio->masterVolume(), expected) << in;
    }
}

TEST(AudioSystem, MissingClipIsNamedOnceAndPlaysNothing) {
    AudioWorld w({});
    // The log is shared by the whole process, so it is emptied first to count only the lines of
    // this test.
    Log::clearRecent();
    AudioSource& s = w.source("sounds/x");
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // Two plays, one line: a sound triggered again and again must not flood the log.
    EXPECT_EQ(Log::count("AUDIO: [sounds/x] not found"), 1u);
    w.frames(2);
    EXPECT_EQ(w.audio->playingCount(), 0);
}

TEST(AudioSystem, OggClipsAnswerForTheirNameWithOrWithoutWav) {
    AudioWorld w({});
    std::filesystem::create_directories(w.root / "sounds");
    // The length is the last granule position over the rate, 22050 / 44100 = 0.5 s. The packets
    // hold filler rather than real audio, which is enough because this world has no device and
    // only the length is read.
    const std::vector<std::uint8_t> bytes = ogg(44100, 22050);  // half a second
    std::ofstream(w.root / "sounds/music.ogg", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<std::streamsize>(bytes.size()));
    // The resources indexed the folder when the world was built, before this file existed.
    w.resources->rescan();
    Log::clearRecent();
    // The one Ogg file is asked for without an extension, with its own, and as .wav in another
    // letter case.
    for (const char* clip : {"sounds/music", "sounds/music.ogg", "sounds/MUSIC.wav"}) {
        const AudioClip* c = w.audio->clip(clip);
        ASSERT_NE(c, nullptr) << clip;
        EXPECT_DOUBLE_EQ(c->length, 0.5) << clip;
    }
    EXPECT_EQ(w.audio->clip("sounds/other.wav"), nullptr);
    EXPECT_TRUE(Log::contains("AUDIO: [sounds/other.wav] not found"));
}

TEST(AudioSystem, BadClipFilesAreNamedWithTheReason) {
    AudioWorld w({});
    // The truncated entry gives its length explicitly, since a plain C string would end at the
    // first zero byte. Its 16 bytes stop right after the "fmt " chunk id, before the chunk's size.
    const std::pair<const char*, std::string> files[] = {
        {"sounds/garbage.wav", "this is not a sound"},
        {"sounds/empty.wav", ""},
        {"sounds/truncated.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
    };
    for (const auto& [file, bytes] : files) {
        std::filesystem::create_directories(w.root / "sounds");
        std::ofstream(w.root / file, std::ios::binary) << bytes;
    }
    w.resources->rescan();
    Log::clearRecent();
    for (const char* clip : {"sounds/garbage", "sounds/empty", "sounds/truncated"}) {
        AudioSource& s = w.source(clip);
        s.play();
        EXPECT_FALSE(s.isPlaying()) << clip;
        // The line carries the clip name as the source gave it, without the .wav of the file.
        EXPECT_TRUE(Log::contains("AUDIO: [" + std::string(clip) + "] failed to load: ")) << clip;
    }
    // A name that climbs out of the resource folder plays nothing.
    AudioSource& escape = w.source("../outside");
    escape.play();
    EXPECT_FALSE(escape.isPlaying());
}

TEST(AudioSystem, LoopsPlayUntilStopped) {
    AudioWorld w({{"sounds/loop", 0.25}});
    AudioSource& s = w.source("sounds/loop");
    s.setLoop(true);
    s.play();
    // Ten seconds, or 40 passes of the 0.25 s clip.
    w.frames(600);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSystem, OneShotsOverlapAndKeepTheSourcePlaying) {
    AudioWorld w({{"sounds/short", 0.25}, {"sounds/long", 1.0}});
    AudioSource& s = w.source("sounds/short");
    // A one-shot names its own clip and takes a voice of its own, so it neither replaces the
    // source's clip nor cuts off an earlier one-shot.
    s.playOneShot("sounds/long");
    w.frames(10);
    s.playOneShot("sounds/short");
    EXPECT_EQ(w.audio->playingCount(), 2);
    // The source counts as playing while any of its voices runs: 60 frames for the long clip less
    // the 10 already run.
    EXPECT_EQ(framesUntilSilent(w, s), 50);  // the long one, started 10 frames earlier, ends last
}

TEST(AudioSystem, AFullVoiceTableDropsTheNewSoundWithOneLine) {
    AudioWorld w({{"sounds/clip", 1.0}});
    AudioSource& s = w.source("sounds/clip");
    // One-shots fill the table from a single source, because each takes a new voice where play()
    // would restart the old one.
    for (int i = 0; i < AudioSystem::kMaxVoices; ++i) s.playOneShot("sounds/clip");
    Log::clearRecent();
    AudioSource& extra = w.source("sounds/clip", "extra");
    extra.play();
    extra.play();
    EXPECT_FALSE(extra.isPlaying());
    // Both refused plays share one log line.
    EXPECT_EQ(Log::count("voices are busy"), 1u);
    // The one second clips need 60 frames; one more leaves a margin.
    w.frames(61);  // all finish; there is room again
    extra.play();
    EXPECT_TRUE(extra.isPlaying());
}

TEST(AudioSystem, DeactivatingOrDestroyingTheObjectStopsItsSound) {
    AudioWorld w({{"sounds/clip", 1.0}});
    AudioSource& a = w.source("sounds/clip", "a");
    AudioSource& b = w.source("sounds/clip", "b");
    a.play();
    b.play();
    a.gameObject().setActive(false);
    // Deactivating silences the source at once, with no frame in between.
    EXPECT_FALSE(a.isPlaying());
    w.engine->destroy(&b.gameObject());
    // The count is read after a full frame, so the check holds even if the destroyed object is
    // only taken down during that frame.
    w.frames(1);
    EXPECT_EQ(w.audio->playingCount(), 0);
}

TEST(AudioSystem, NoAudioSystemMeansSilenceNotACrash) {
    AudioWorld w({{"sounds/clip", 1.0}});
    AudioSource& s = w.source("sounds/clip");
    // The engine still owns the object, so the reference s stays valid after the audio system is
    // gone. Both play() and the following frames have to cope without it.
    w.audio.reset();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    w.frames(2);
}

TEST(AudioSystem, SceneFilesDeclareSoundObjects) {
    AudioWorld w({{"sounds/snd_btnclick", 0.1}, {"sounds/snd_bg1", 2.0}});
    const char* scene = R"({ "objects": [
        { "name": "sounds", "children": [
            { "name": "snd_btnclick", "components": [
                { "type": "AudioSource", "fields": { "clip": "sounds/snd_btnclick", "volume": 0.8 } } ] },
            { "name": "snd_bg1", "components": [
                { "type": "AudioSource", "fields": { "clip": "sounds/snd_bg1", "loop": true, "playOnCreate": true } } ] } ] } ] })";
    SceneLoader::PreparedScene prepared;
    std::vector<LoadProblem> problems;
    // Parsing only fills the prepared scene and the problem list; objects appear when buildScene
    // runs. The assertion keeps a failed parse from being built.
    ASSERT_TRUE(w.engine->loader().parseSceneText(scene, "test.json", prepared, problems))
        << (problems.empty() ? "" : problems[0].text());
    w.engine->loader().buildScene(prepared);

    // Objects are found by their path through the hierarchy. It matches the clip name here only
    // because the parent object is also called sounds.
    GameObject* click = w.engine->find("sounds/snd_btnclick");
    ASSERT_NE(click, nullptr);
    auto* s = click->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), "sounds/snd_btnclick");
    EXPECT_FLOAT_EQ(s->volume(), 0.8f);
    // Without playOnCreate a source stays silent until it is told to play.
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());

    auto* music = w.engine->find("sounds/snd_bg1")->getComponent<AudioSource>();
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->isPlaying()) << "playOnCreate starts with the scene";
    music->gameObject().setActive(false);
    music->gameObject().setActive(true);
    EXPECT_TRUE(music->isPlaying()) << "and again when the object comes back (pooled effects)";
}

TEST(AudioSystem, AMisspeltFieldFailsTheSceneLoad) {
    AudioWorld w({});
    const char* scene = R"({ "objects": [ { "name": "s", "components": [
        { "type": "AudioSource", "fields": { "clipp": "sounds/x" } } ] } ] })";
    SceneLoader::PreparedScene prepared;
    std::vector<LoadProblem> problems;
    EXPECT_FALSE(w.engine->loader().parseSceneText(scene, "bad.json", prepared, problems));
    ASSERT_FALSE(problems.empty());
    // The message has to quote the wrong key, so that whoever edits the scene can find it.
    EXPECT_NE(problems[0].text().find("clipp"), std::string::npos);
}

// The mixer side, on SDL's dummy audio driver (a real SDL_mixer device that writes nowhere).
class AudioDeviceTest : public ::testing::Test {
protected:
    // SDL reads the hint when audio is opened, so it must be set before a test body builds its
    // world.
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
    void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, ""); }
};

TEST_F(AudioDeviceTest, ChannelsFollowPlayPauseVolumeAndStop) {
    // A long clip: the device plays in real time, and a loaded machine must not see it end mid-test.
    AudioWorld w({{"sounds/clip", 30.0}}, true);
    ASSERT_TRUE(w.audio->hasDevice());
    AudioSource& s = w.source("sounds/clip");
    s.setVolume(0.5f);
    s.play();
    // The first sound gets mixer channel 0, which the rest of the test looks at directly.
    EXPECT_EQ(Mix_Playing(0), 1);
    // A volume of -1 asks without setting. The mixer's full volume is 128, so 0.5 gives 64. Source
    // and master volumes multiply: 0.5 * 0.5 gives 32 next, then 1.0 * 0.5 gives 64 again. Both
    // setters reach a channel that is already playing.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    w.audio->setMasterVolume(0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    s.setVolume(1.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    w.audio->pauseAll();
    EXPECT_EQ(Mix_Paused(0), 1);
    w.audio->resumeAll();
    EXPECT_EQ(Mix_Paused(0), 0);
    w.audio->setMasterVolume(0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    s.stop();
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(AudioDeviceTest, TimingIsTheSameWithADevice) {
    AudioWorld w({{"sounds/clip", 0.5}}, true);
    ASSERT_TRUE(w.audio->hasDevice());
    AudioSource& s = w.source("sounds/clip");
    s.play();
    // The frames run far faster than real time, yet the count is still 30: the end of a sound
    // comes from the engine's frames, not from the device's progress.
    EXPECT_EQ(framesUntilSilent(w, s), 30);
}

TEST_F(AudioDeviceTest, ADeviceOpenedAheadIsTakenOverAndPlays) {
    // Remembered rather than assumed to be 0, since an earlier test may have left SDL's audio part
    // running.
    const Uint32 before = SDL_WasInit(SDL_INIT_AUDIO);
    { AudioDeviceOpener unused(AudioDef{}); }
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "a device nobody took over is closed again";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), before) << "and SDL's audio part shut down";
    // Declared before the world so that it outlives it, as locals are destroyed in reverse order.
    AudioDeviceOpener opening(AudioDef{});
    // The world is told not to open a device itself, so hasDevice() can be true only through the
    // opener.
    AudioWorld w({{"sounds/clip", 30.0}}, false, &opening);
    ASSERT_TRUE(w.audio->hasDevice());
    AudioSource& s = w.source("sounds/clip");
    s.play();
    EXPECT_EQ(Mix_Playing(0), 1);
}

TEST(AudioNoDevice, AFailedDeviceRunsSilentWithTheSameTiming) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "opened ahead" : "opened by the audio system");
        // The unknown driver name must be in place before the opener or the world is built, as
        // either may be the one to open the device.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
        Log::clearRecent();
        // Left empty in the first pass, so the audio system gets a null opener and tries the
        // device itself.
        std::optional<AudioDeviceOpener> opening;
        if (ahead) opening.emplace(AudioDef{});
        AudioWorld w({{"sounds/clip", 0.5}}, true, opening ? &*opening : nullptr);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
        EXPECT_FALSE(w.audio->hasDevice());
        EXPECT_TRUE(Log::contains("AUDIO: no sound device ("));
        AudioSource& s = w.source("sounds/clip");
        s.play();
        EXPECT_EQ(framesUntilSilent(w, s), 30);
    }
}
