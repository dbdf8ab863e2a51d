// The camera and sound keyframes on real cameras and sound sources.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimationFixture.h"
#include "animation/CameraSettings.h"
#include "animation/MusicFade.h"
#include "animation/SizeCamOrtho.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

class CameraAudioKeyframesTest : public AnimationFixture {
protected:
    // The base SetUp comes first because it creates the engine and the animate scheduler used
    // here. The tag matters as well: CamSizeLerp without a camera argument finds its camera by
    // "MainCamera".
    void SetUp() override {
        AnimationFixture::SetUp();
        animate->Finished.subscribe([this](int id) { finished.push_back(id); });
        camObject = object("Main Camera");
        camObject->setTag("MainCamera");
        cam = &camObject->addComponent<Camera>();
        cam->setOrthographic(true);
        cam->setOrthographicSize(5.0f);
        camObject->transform().setLocalPosition({1, 2, 3});
    }
    // Every target differs from the camera's starting state: field of view 30, position (7, 8, 9),
    // 90 degrees around y and scale 2. A setting applied without its flag is therefore noticed.
    std::shared_ptr<CameraSettings> settings(int id, Animate::CameraSettingsFlags flags) {
        return std::make_shared<CameraSettings>(id, *cam, 30.0f, glm::vec3(7, 8, 9), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                                                glm::vec3(2, 2, 2), flags);
    }

    GameObject* camObject = nullptr;
    Camera* cam = nullptr;
    // The ids in the order in which the scheduler raised Finished.
    std::vector<int> finished;
};

}  // namespace

TEST_F(CameraAudioKeyframesTest, CameraSettingsAppliesOnlyTheFlaggedSettingsAndCompletesAtOnce) {
    using F = Animate::CameraSettingsFlags;
    struct Case {
        F flags;
        bool fov, position, rotation, scale;
    } cases[] = {
        {F::TurnOffAutoCam, false, false, false, false},  // carried, changes nothing
        {F::Fov, true, false, false, false},
        {F::Position | F::Scale, false, true, false, true},
        {F::Fov | F::Position | F::Rotation | F::Scale | F::TurnOffAutoCam, true, true, true, true},
    };
    int id = 0;
    for (const Case& c : cases) {
        // Each round puts the camera back to known values, since the round before may have changed
        // any of them.
        cam->setFieldOfView(60.0f);
        Transform& t = camObject->transform();
        t.setLocalPosition({1, 2, 3});
        t.setLocalRotation(glm::quat(1, 0, 0, 0));
        t.setLocalScale({1, 1, 1});
        finished.clear();
        animate->StartKeyFrame(settings(++id, c.flags));
        EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f) << "nothing is applied before the first update";
        frame(1.0f / 60.0f);
        EXPECT_EQ(finished, (std::vector<int>{id})) << "it completes in its first update";
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.fov ? 30.0f : 60.0f) << id;
        EXPECT_EQ(t.localPosition(), c.position ? glm::vec3(7, 8, 9) : glm::vec3(1, 2, 3)) << id;
        EXPECT_NEAR(t.localEulerAngles().y, c.rotation ? 90.0f : 0.0f, 1e-3f) << id;
        EXPECT_EQ(t.localScale(), c.scale ? glm::vec3(2) : glm::vec3(1)) << id;
        EXPECT_TRUE(animate->Animations.empty());
    }
}

TEST_F(CameraAudioKeyframesTest, ANewCameraSettingsReplacesAnyRunningOne) {
    GameObject* other = object("other camera");
    Camera& second = other->addComponent<Camera>();
    animate->StartKeyFrame(settings(1, Animate::CameraSettingsFlags::Fov));
    animate->StartKeyFrame(std::make_shared<CameraSettings>(2, second, 45.0f, glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1),
                                                            Animate::CameraSettingsFlags::Fov));
    ASSERT_EQ(animate->Animations.size(), 1u) << "another camera and another id, still replaced";
    frame(1.0f / 60.0f);
    // Keyframe 1 was replaced before its first update, so it neither changes its camera nor
    // reports Finished.
    EXPECT_EQ(finished, (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(second.fieldOfView(), 45.0f);
}

TEST_F(CameraAudioKeyframesTest, CamSizeLerpApproachesFasterAndFasterThenSnaps) {
    // The factor is the total elapsed time, not the length of one frame, and it is applied to the
    // distance still left. From 5 toward 10 the sizes are 6.25, 8.125, 9.53125 and then 10, when
    // the factor reaches 1.
    animate->CamSizeLerp(3, 10.0f, 1.0f);  // the main camera
    frame(0.25f);
    // Elapsed 0.25: a quarter of the way from 5.
    EXPECT_NEAR(cam->orthographicSize(), 6.25f, 1e-4f);
    frame(0.25f);
    // Elapsed 0.5: half of the rest.
    EXPECT_NEAR(cam->orthographicSize(), 6.25f + 0.5f * 3.75f, 1e-4f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 10.0f) << "Elapsed 1 lands on the target";
    EXPECT_EQ(finished, (std::vector<int>{3}));
}

TEST_F(CameraAudioKeyframesTest, CamSizeLerpOnOneCameraReplacesTheLastOneOnIt) {
    GameObject* other = object("gui camera");
    Camera& gui = other->addComponent<Camera>();
    gui.setOrthographicSize(2.0f);
    animate->CamSizeLerp(1, *cam, 10.0f, 0.5f);
    animate->CamSizeLerp(2, gui, 4.0f, 0.5f);
    EXPECT_EQ(animate->Animations.size(), 2u) << "two cameras, two fades";
    // What counts is the camera, not the id: this replaces keyframe 1, which runs on the same
    // camera, and leaves the one on gui alone.
    animate->CamSizeLerp(3, *cam, 1.0f, 0.5f);
    ASSERT_EQ(animate->Animations.size(), 2u);
    EXPECT_FALSE(animate->IsPlaying(1));
    EXPECT_TRUE(animate->IsPlaying(3));
}

TEST_F(CameraAudioKeyframesTest, CamSizeLerpWithoutAMainCameraSaysSoAndCompletes) {
    // The camera component stays on the object; taking away the tag alone is enough to make the
    // lookup fail.
    camObject->setTag("Untagged");
    animate->CamSizeLerp(4, 1.0f, 1.0f);
    EXPECT_TRUE(Log::contains("ANIMATE: CamSizeLerp 4 has no camera"));
    // The keyframe still runs to its end, so code waiting for Finished with id 4 goes on, and the
    // camera keeps its size.
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{4}));
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5.0f);
}

TEST_F(CameraAudioKeyframesTest, AudioFadeBringsTheVolumeToItsTargetWithinTheSourcesRange) {
    AudioSource& music = object("music")->addComponent<AudioSource>();
    music.setVolume(1.0f);
    // The last argument is a speed that multiplies the elapsed time. After 0.25 s the factor is
    // 0.25 * 2 = 0.5, giving 1 - 0.5 * 0.8 = 0.6; after 0.5 s it is 1 and the target is reached.
    animate->AudioFade(5, music, 0.2f, 2.0f);
    frame(0.25f);
    EXPECT_NEAR(music.volume(), 1.0f - 0.5f * 0.8f, 1e-5f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(music.volume(), 0.2f);
    EXPECT_EQ(finished, (std::vector<int>{5}));

    // A target above what a source holds still arrives, at full volume.
    animate->AudioFade(6, music, 3.0f, 4.0f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(music.volume(), 1.0f);
    EXPECT_EQ(finished.back(), 6);

    // A second fade of the same source replaces the first.
    animate->AudioFade(7, music, 0.0f, 0.1f);
    animate->AudioFade(8, music, 0.5f, 0.1f);
    EXPECT_FALSE(animate->IsPlaying(7));
    EXPECT_TRUE(animate->IsPlaying(8));
}
