// Camera maths without GL: the conventions the game's cameras and the touch
// dispatcher rely on, on the headless screen size.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
#include "RenderTestScene.h"

using namespace gr;

namespace {

// Turns degrees into the radians that std::sin, std::cos and std::tan take.
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

class CameraTest : public test::SceneTest {
protected:
    // Each call makes a new untagged object, so Camera::main does not find the camera until a test
    // sets the tag. The angles are in degrees: pitch, yaw, roll.
    Camera& makeCamera(const glm::vec3& pos, const glm::vec3& euler, const char* name = "cam") {
        GameObject* o = engine().createObject(name);
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

// Compares each component on its own, so a failure shows which axis is off; the tolerance is per
// axis, not a distance.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

}  // namespace

TEST_F(CameraTest, FollowCameraLooksDownTheRoadWithWorldPlusXOnTheLeft) {
    // The run's follow camera: 10 m behind a truck at z = -500, 7 m up, rotation (18, 180, 0).
    Camera& cam = makeCamera({0, 7, -490}, {18, 180, 0});
    // A positive pitch tilts the view down and a yaw of 180 turns it from +z to -z, which gives
    // about (0, -0.309, -0.951).
    const glm::vec3 fwd = cam.transform().forward();
    expectNear(fwd, {0.0f, -std::sin(18 * kDeg), -std::cos(18 * kDeg)}, 1e-5f, "looks toward -z, tilted down by 18 degrees");

    // Screen y grows upward, so a point under the view axis has y below 360. The truck lies about
    // 35 degrees under the horizontal (7 m down over 10 m); less the 18 degree tilt, that is 17
    // degrees below the centre, still inside the view.
    const glm::vec3 truck = cam.worldToScreenPoint({0, 0, -500});
    EXPECT_NEAR(truck.x, 640.0f, 0.01f) << "the truck is on the screen's centre line";
    EXPECT_LT(truck.y, 360.0f) << "below the centre: the camera looks over it";
    EXPECT_GT(truck.z, 0.0f) << "in front of the camera";

    // Turning the camera by 180 degrees makes its right-hand side world -x, so the two points swap
    // sides on the screen.
    const glm::vec3 left = cam.worldToScreenPoint({3, 0, -500});
    const glm::vec3 right = cam.worldToScreenPoint({-3, 0, -500});
    EXPECT_LT(left.x, truck.x) << "world +x is screen-left";
    EXPECT_GT(right.x, truck.x);

    const Ray centre = cam.screenPointToRay({640, 360});
    expectNear(centre.direction, fwd, 1e-4f, "the centre ray runs along the view axis");
}

// Projects each point and converts it back in three ways: through screen pixels, through viewport
// fractions and along a ray. The cases mix both projections with pitch, yaw, roll and partial
// viewports, so a conversion that forgets one of them on the way back misses the point.
TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        bool ortho;
        glm::vec3 pos, euler;
        glm::vec4 viewport;
    };
    const Case cases[] = {
        {false, {0, 7, 10}, {18, 180, 0}, {0, 0, 1, 1}},
        {false, {-8, 8, 15}, {18, 150, 0}, {0, 0, 1, 1}},
        {false, {3, 2, -4}, {-10, 35, 20}, {0.25f, 0.1f, 0.5f, 0.8f}},
        {true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {5, 3, 2}, {0, 180, 0}, {0.5f, 0, 0.5f, 1}},
    };
    const glm::vec3 points[] = {{0, 0, -20}, {4, 1, -35}, {-6, 3, 0}, {1, -2, 12}};
    for (const Case& c : cases) {
        Camera& cam = makeCamera(c.pos, c.euler);
        cam.setOrthographic(c.ortho);
        cam.setOrthographicSize(6.0f);
        cam.setViewportRect(c.viewport);
        for (const glm::vec3& p : points) {
            const glm::vec3 s = cam.worldToScreenPoint(p);
            // Not every camera sees every point. The one at z = -10 looking along +z gets a depth
            // of -10 for the point at z = -20, so that pair is skipped.
            if (s.z <= cam.nearClip()) continue;  // behind the camera
            // The z of a screen point is its depth along the view axis; without it the way back
            // could not tell which point on the ray was meant.
            expectNear(cam.screenToWorldPoint(s), p, 2e-3f, "screen -> world -> screen");
            const glm::vec3 vp = cam.worldToViewportPoint(p);
            expectNear(cam.viewportToWorldPoint(vp), p, 2e-3f, "viewport round trip");
            // The ray through the point's screen position passes through the point.
            const Ray r = cam.screenPointToRay({s.x, s.y});
            const glm::vec3 toP = p - r.origin;
            // With a direction of unit length, the dot product is the distance along the ray to
            // the spot nearest p. What is compared next is therefore how far the ray misses p
            // sideways.
            const float along = glm::dot(toP, r.direction);
            expectNear(r.point(along), p, 5e-3f, "the ray through a screen point hits what is seen there");
        }
        cam.gameObject().engine().destroy(&cam.gameObject());
        // A frame of zero length gives the engine a turn after the destroy call, before the next
        // case makes another object called "cam".
        frame(0.0f);
    }
}

TEST_F(CameraTest, ScreenMathsUseTheHeadlessScreenSizeAndTheViewport) {
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    // The size changes after the camera was made, so the aspect has to follow the current screen
    // and not a value kept from creation.
    Screen::setSize(800, 600);
    EXPECT_FLOAT_EQ(cam.aspect(), 800.0f / 600.0f);
    glm::vec3 s = cam.worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 400.0f, 1e-3f);
    EXPECT_NEAR(s.y, 300.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);

    cam.setViewportRect({0.5f, 0.0f, 0.5f, 0.5f});  // the lower right quarter
    // The rect is x, y, width and height as fractions from the lower left: 0.5 * 800 = 400 across,
    // 0.5 * 600 = 300 high. The view axis then lands in the middle of that part, at 400 + 200 =
    // 600 and 0 + 150 = 150.
    EXPECT_EQ(cam.pixelRect(), glm::vec4(400, 0, 400, 300));
    s = cam.worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(s.x, 600.0f, 1e-3f);
    EXPECT_NEAR(s.y, 150.0f, 1e-3f);

    // At the edge of the view: 30 degrees up (half of the 60 degree field) is the top.
    cam.setViewportRect({0, 0, 1, 1});
    // At depth 10 the point is tan(30 degrees) * 10, about 5.77, above the axis, which must
    // project onto the top edge, y = 600.
    s = cam.worldToScreenPoint({0, std::tan(30 * kDeg) * 10.0f, 10});
    EXPECT_NEAR(s.y, 600.0f, 0.05f);
}

TEST_F(CameraTest, OrthographicScreenToWorldAtDepthZeroLiesInTheCameraPlane) {
    // The fire-button camera: touches converted at depth 0 land on the buttons' plane.
    Camera& cam = makeCamera({10, 20, -5}, {0, 0, 0});
    cam.setOrthographic(true);
    cam.setOrthographicSize(5.0f);
    const glm::vec3 centre = cam.screenToWorldPoint({640, 360, 0});
    expectNear(centre, {10, 20, -5}, 1e-4f, "centre of the screen is the camera position");
    // Half the height is 5, so the top is at 20 + 5 = 25. Half the width is that times the aspect,
    // 5 * 1280 / 720 = 8.89, so the right edge is near x = 18.89.
    const glm::vec3 topRight = cam.screenToWorldPoint({1280, 720, 0});
    expectNear(topRight, {10 + 5.0f * 1280.0f / 720.0f, 25, -5}, 1e-3f, "half height is the orthographic size");
    const Ray r = cam.screenPointToRay({0, 0});
    expectNear(r.direction, {0, 0, 1}, 1e-5f, "orthographic rays are parallel to the view axis");
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = makeCamera({0, 0, 0}, {0, 0, 0}, "other");
    EXPECT_EQ(Camera::main(), nullptr) << "no camera carries the tag";
    Camera& main = makeCamera({0, 0, 0}, {0, 0, 0}, "Main Camera");
    main.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    main.setEnabled(false);  // the intro drive switches the main camera off
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], &other);
    // Switched on again first, so that the null below comes from the inactive object and not from
    // the disabled component.
    main.setEnabled(true);
    EXPECT_EQ(Camera::main(), &main);
    main.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an inactive object's camera does not count";
}

TEST_F(CameraTest, ScaledCameraObjectsDoNotDistortTheView) {
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    // If the scale entered the view matrix, the point (1, 1, 10) would be seen at about (0.33, 2,
    // 5) and land elsewhere than with the unscaled camera.
    cam.transform().setLocalScale({3, 0.5f, 2});
    const glm::vec3 s = cam.worldToScreenPoint({1, 1, 10});
    Camera& plain = makeCamera({0, 0, 0}, {0, 0, 0}, "plain");
    expectNear(s, plain.worldToScreenPoint({1, 1, 10}), 1e-3f, "scale is not part of the view");
}

TEST_F(CameraTest, ViewMatrixPutsWhatTheCameraSeesInFrontInGlSpace) {
    Camera& cam = makeCamera({0, 7, 10}, {18, 180, 0});
    // GL's eye space looks along -z and a perspective projection sets w to minus that z, so a
    // positive w shows that the view matrix turned the camera's forward axis the right way.
    // Dividing by w gives coordinates from -1 to 1, which the checks below scale to 1280 by 720
    // pixels.
    const glm::vec4 clip = cam.viewProjection() * glm::vec4(0, 0, 0, 1);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    EXPECT_GT(clip.w, 0.0f) << "in front of the camera for GL";
    const glm::vec3 s = cam.worldToScreenPoint({0, 0, 0});
    // The GL projection and the screen maths agree on where the point is.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1280.0f, s.x, 0.01f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 720.0f, s.y, 0.01f);
    // A depth strictly between -1 and 1 puts the point between the near and far planes.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}
