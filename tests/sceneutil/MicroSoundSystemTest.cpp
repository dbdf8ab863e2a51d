// The sound system: its singleton and log lines, clips by name, and the pool
// of sources.
#include <gtest/gtest.h>

#include "platform/audio/AudioTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "sceneutil/MicroSoundSystem.h"
#include "support/QuietLogTest.h"

using namespace gr;
using gr::testing::AudioWorld;

namespace {

// Sets up a sound system in an AudioWorld, whose clips are given as a path and a length in
// seconds. The helper puts two child sources and a list of clip paths on one object and keeps the
// sources in the same order, so a test can tell which of them a Play has taken. The tests then
// step the world by frames and read the Clips map, the state of the sources and the log.
class MicroSoundSystemTest : public test::QuietLogTest {
protected:
    // A sound system with two sources, not yet past its first frame.
    MicroSoundSystem& system(AudioWorld& w, std::vector<std::string> clips) {
        GameObject* o = w.engine->createObject("sounds");
        // The object stays inactive until its sources and clips are set, so the component does not
        // start with half-filled lists.
        o->setActive(false);
        auto& s = o->addComponent<MicroSoundSystem>();
        for (int i = 0; i < 2; ++i) {
            GameObject* src = w.engine->createObject("src" + std::to_string(i), o);
            sources.push_back(&src->addComponent<AudioSource>());
            s.AudioSources.emplace_back(sources.back());
        }
        s.AudioClips = std::move(clips);
        o->setActive(true);
        return s;
    }
    int lines(const std::string& text) const {
        int n = 0;
        // Each comparison adds 0 or 1, and the whole text must match, so a line that merely
        // contains the text does not count.
        for (const LogEntry& e : Log::recent()) n += e.text == text;
        return n;
    }

    std::vector<AudioSource*> sources;
};

}  // namespace

TEST_F(MicroSoundSystemTest, InstanceSaysWhenTheSceneHasNone) {
    AudioWorld w({});
    EXPECT_EQ(MicroSoundSystem::Instance(), nullptr);
    EXPECT_EQ(lines("Could not locate an MicroSoundSystem object. You have to have exactly one MicroSoundSystem in the scene."), 1);
}

TEST_F(MicroSoundSystemTest, InstanceInitialisesAndTheFirstFrameAddsTheClipsAgainWithoutDuplicates) {
    AudioWorld w({{"sounds/snd_click", 0.2}, {"sounds/snd_boom", 0.5}});
    MicroSoundSystem& s = system(w, {"sounds/snd_click", "sounds/snd_boom"});
    // No frame has run yet, so the first INITIALIZATION line comes from this call. The first frame
    // repeats the work and logs each clip again, but Clips is keyed by name and stays at two
    // entries.
    EXPECT_EQ(MicroSoundSystem::Instance(), &s);
    EXPECT_EQ(lines("INITIALIZATION"), 1);
    EXPECT_EQ(lines("Adding snd_click"), 1);
    EXPECT_EQ(lines("Adding snd_boom"), 1);
    EXPECT_EQ(s.Clips.size(), 2u);
    w.frames(1);
    EXPECT_EQ(lines("INITIALIZATION"), 2) << "the first frame runs it again";
    EXPECT_EQ(lines("Adding snd_click"), 2);
    EXPECT_EQ(s.Clips.size(), 2u);
}

TEST_F(MicroSoundSystemTest, OfTwoClipsWithOneNameTheFirstPlays) {
    // Both paths end in the same name, and the lengths differ so that the time a source stays busy
    // tells which clip is playing.
    AudioWorld w({{"sounds/a/snd_click", 0.2}, {"sounds/b/snd_click", 1.0}});
    MicroSoundSystem& s = system(w, {"sounds/a/snd_click", "sounds/b/snd_click"});
    w.frames(1);
    ASSERT_EQ(s.Clips.size(), 1u);
    // The second path does not replace the first under the shared name.
    EXPECT_EQ(s.Clips.at("snd_click"), "sounds/a/snd_click");
    ASSERT_TRUE(s.Play("snd_click"));
    EXPECT_TRUE(sources[0]->isPlaying());
    // The first clip lasts 0.2 s, the second would last 1 s.
    w.frames(18);
    EXPECT_FALSE(sources[0]->isPlaying()) << "0.3 s later the short clip is over";
}

TEST_F(MicroSoundSystemTest, PlayTakesTheFirstFreeSourceAndSaysFalseWhenAllAreBusyOrTheNameIsUnknown) {
    AudioWorld w({{"sounds/snd_boom", 0.5}});
    // The world has no clip at the second path, so that one fails to load while the first is still
    // added.
    MicroSoundSystem& s = system(w, {"sounds/snd_boom", "sounds/snd_missing"});
    w.frames(1);
    EXPECT_EQ(s.Clips.count("snd_missing"), 0u) << "a clip that does not load is left out";
    EXPECT_TRUE(Log::contains("AUDIO: [sounds/snd_missing] not found"));
    EXPECT_FALSE(s.Play("snd_missing"));
    EXPECT_FALSE(s.Play("snd_nothing"));
    // Asking for a free source does not take it: the Play that follows uses this same one.
    EXPECT_EQ(s.GetAudioSource(), sources[0]);
    EXPECT_TRUE(s.Play("snd_boom"));
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_EQ(s.GetAudioSource(), sources[1]);
    EXPECT_TRUE(s.Play("snd_boom"));
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_EQ(s.GetAudioSource(), nullptr);
    EXPECT_FALSE(s.Play("snd_boom")) << "all sources busy";
    EXPECT_EQ(w.audio->playingCount(), 2);
    // 40 frames at 60 a second are about 0.67 s, longer than the 0.5 s clip on either source.
    w.frames(40);
    EXPECT_EQ(s.GetAudioSource(), sources[0]) << "free again when the clip is over";
}

TEST_F(MicroSoundSystemTest, AClipIsKnownByTheLastPartOfItsPath) {
    // The folders go here and the extension in the next check; a name with neither stays as it is.
    EXPECT_EQ(MicroSoundSystem::ClipName("sounds/ui/snd_btnclick"), "snd_btnclick");
    EXPECT_EQ(MicroSoundSystem::ClipName("snd_btnclick.wav"), "snd_btnclick");
    EXPECT_EQ(MicroSoundSystem::ClipName("snd"), "snd");
    EXPECT_EQ(MicroSoundSystem::ClipName(""), "");
}
