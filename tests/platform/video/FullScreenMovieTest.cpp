// Full-screen movies in a headless engine: the movie's own clock, the end,
// the player's tap, and files that cannot play.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/video/FullScreenMovie.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// Plays movies in an engine with no window and no audio device, stepping time by hand. Each test
// starts one with FullScreenMovie::play, advances it with frames(), and watches the returned
// ObjectRef, which turns false once the movie's object is gone. Sound is followed through the
// number of playing voices and failures through the log. Input and Log are shared by the whole
// process, so they are reset around the tests.
class MovieEngine : public ::testing::Test {
protected:
    // The order of these members matters: resources is built from dir's path, so dir has to come
    // first.
    test::TempDir dir;
    Resources resources{{dir.path(), std::filesystem::path(GUNROAD_GENERATED_ASSETS)}};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;

    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Input::get().reset();
        EngineDef def;
        def.resources = &resources;
        engine = std::make_unique<Engine>(def);
        // No device is opened, yet playingCount() still counts the voices, so sound can be checked
        // on a machine without any.
        audio = std::make_unique<AudioSystem>(*engine, AudioDef{.openDevice = false});
    }
    void TearDown() override {
        // The audio system was built on the engine, so it has to go before it.
        audio.reset();
        engine.reset();
        Input::get().reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Input::get().beginFrame();  // what the backend does before every frame
            engine->runFrame(1.0 / 60.0);
        }
    }
};

}  // namespace

TEST_F(MovieEngine, PlaysOnItsOwnClockWithSoundAndEndsByItself) {
    ObjectRef movie = FullScreenMovie::play(*engine, "kestrum.m4v", MovieControlMode::CancelOnInput);
    ASSERT_TRUE(movie);
    // A plain pointer, good only while the object lives; the tests of movie before each use guard
    // it.
    auto* player = movie->getComponent<FullScreenMovie>();
    // The first frame shows the picture at 0 s, so one second takes 60 frames more.
    frames(61);  // one second
    ASSERT_TRUE(movie);
    EXPECT_NEAR(player->position(), 1.0, 1.0 / 30.0 + 1e-6);
    // Both ends count: pictures 0 to 30 make 31.
    EXPECT_EQ(player->framesShown(), 31);  // 0 s to 1 s at 30 pictures a second
    EXPECT_EQ(audio->playingCount(), 1);   // the sound track
    ASSERT_NE(player->picture(), nullptr);
    EXPECT_EQ(player->picture()->width(), 640);
    // Time scale does not touch the movie.
    engine->setTimeScale(0.0f);
    // With the time scale at 0 these 60 frames must still move the movie from 1 s to 2 s.
    frames(60);
    ASSERT_TRUE(movie);
    EXPECT_NEAR(player->position(), 2.0, 1.0 / 30.0 + 1e-6);
    // 150 frames are 2.5 s, enough to go from 2 s past the end at 4 s.
    frames(150);
    EXPECT_FALSE(movie);  // over after its 4 s: the object is gone
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_TRUE(Log::contains("VIDEO: [kestrum.m4v] finished"));
}

TEST_F(MovieEngine, ATapAClickOrAKeyEndsItAtOnce) {
    // Round 0 touches, round 1 clicks, round 2 presses a key.
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        ObjectRef movie = FullScreenMovie::play(*engine, "kestrum.m4v", MovieControlMode::CancelOnInput);
        ASSERT_TRUE(movie);
        frames(10);
        if (how == 0) Input::get().feedTouch(0, {100, 100}, true, false);
        if (how == 1) Input::get().feedMouseButton(0, true, {100, 100});
        if (how == 2) Input::get().feedKey(Input::keyFromName("Space"), true);
        frames(2);
        EXPECT_FALSE(movie);
        EXPECT_EQ(audio->playingCount(), 0);
        // No release was fed, so the key or button still counts as held; the reset keeps it from
        // reaching the next round's movie.
        Input::get().reset();
        frames(1);
    }
}

TEST_F(MovieEngine, WithoutTheCancelModeInputDoesNotEndIt) {
    ObjectRef movie = FullScreenMovie::play(*engine, "kestrum.m4v", MovieControlMode::Full);
    frames(5);
    Input::get().feedMouseButton(0, true, {100, 100});
    // Ten frames in all are far from the 4 s length, so the movie cannot have ended by itself
    // here.
    frames(5);
    EXPECT_TRUE(movie);
}

TEST_F(MovieEngine, AMissingOrBrokenFileIsLoggedAndSkipped) {
    dir.write("broken.m4v", std::string(4096, 'x'));
    struct Case {
        const char* path;
        const char* line;
    };
    // The message for the missing file is known whole. For the broken one a reason stands in the
    // middle, so just its start is given and its ending is looked for separately.
    for (const Case& c : {Case{"nowhere.m4v", "VIDEO: [nowhere.m4v] not found; the movie is skipped"},
                          Case{"broken.m4v", "VIDEO: [broken.m4v] "}}) {
        SCOPED_TRACE(c.path);
        ObjectRef movie = FullScreenMovie::play(*engine, c.path, MovieControlMode::CancelOnInput);
        EXPECT_FALSE(movie);
        bool logged = false;
        // rfind with position 0 tests whether the entry starts with the expected text.
        for (const LogEntry& e : Log::recent())
            logged |= e.text.rfind(c.line, 0) == 0 && e.text.find("the movie is skipped") != std::string::npos;
        EXPECT_TRUE(logged);
        frames(2);
        // A movie that could not start must not leave its object behind in the scene.
        EXPECT_EQ(engine->find("FullScreenMovie"), nullptr);
    }
}
