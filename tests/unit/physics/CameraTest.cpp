/*
 * Checks that an orthographic camera's conversions between world and screen agree with each other,
 * with its matrices and with its picking rays, and which camera counts as the main one. The
 * fixture supplies the engine and screen size, and MakeCamera places a camera in it. Fixed corner
 * values come first, then round trips over several angles and screen shapes.
 */
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Camera;
using eng::test::HeadlessFixture;

class CameraTest : public HeadlessFixture {
protected:
    // Angles are in degrees. The default tag makes the camera a candidate for Camera::Main; pass
    // another tag to keep it out.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler, float size,
                       const char* tag = "MainCamera") {
        eng::GameObject* o = engine->CreateGameObject("Camera");
        o->tag = tag;
        o->transform.SetPosition(position);
        o->transform.SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, MapsTheVisibleBoxOntoTheScreenCorners) {
    SetScreenSize(540, 960);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 8.0f);
    // The size is half the visible height, and the width follows from the aspect ratio: 8 × 540 /
    // 960 = 4.5.
    float halfWidth = 8.0f * 540.0f / 960.0f;
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({halfWidth, 8, 3}), {540, 960, 3}, 1e-3f);
    ExpectNear(cam->WorldToScreenPoint({-halfWidth, -8, 3}), {0, 0, 3}, 1e-3f);
    // A larger size shows more: the same point moves towards the centre.
    cam->orthographicSize = 16.0f;
    // At size 16 the half width is 9, so the point lies halfway from the centre to the edge: 270 +
    // 135 = 405 and 480 + 240 = 720. Depth is unaffected.
    ExpectNear(cam->WorldToScreenPoint({halfWidth, 8, 3}), {405, 720, 3}, 1e-3f);
}

struct ViewCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    float size;
    int width;
    int height;
};

// Combines the camera fixture with the case parameter, so MakeCamera is available in the
// parameterised test.
class CameraViews : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViews, WorldScreenRoundTripAndMatricesAgree) {
    const ViewCase& v = GetParam();
    SetScreenSize(v.width, v.height);
    Camera* cam = MakeCamera(v.position, v.euler, v.size);
    const glm::vec3 points[] = {{0, 0, 0}, {3, 1, -2}, {-7.5f, 0.25f, 12}, {20, -4, 5}};
    for (const glm::vec3& p : points) {
        glm::vec3 screen = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 1e-3f);

        // The renderer's matrices put the point on the same pixel.
        glm::vec4 clip = cam->ViewProjectionMatrix() * glm::vec4(p, 1.0f);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // Maps the range -1 to 1 onto 0 to the screen width, with the tolerance in pixels.
        EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * v.width, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * v.height, screen.y, 1e-2f);
        // Depth grows with the distance in front of the camera.
        float nearZ = cam->nearClipPlane;
        float farZ = cam->farClipPlane;
        // The near plane maps to -1 and the far plane to 1, linearly in between.
        EXPECT_NEAR(ndc.z, (screen.z - nearZ) / (farZ - nearZ) * 2.0f - 1.0f, 1e-3f);

        // The ray through the pixel passes through the point.
        eng::Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
        // The ray starts on the near plane while screen depth counts from the camera, so the near
        // distance is subtracted.
        ExpectNear(ray.GetPoint(screen.z - nearZ), p, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Angles, CameraViews,
    ::testing::Values(ViewCase{"Straight", {0, 0, -10}, {0, 0, 0}, 5.0f, 1080, 1920},
                      ViewCase{"Isometric", {-20, 25, -20}, {35, 45, 0}, 21.0f, 1080, 1920},
                      ViewCase{"TopDown", {0, 40, 0}, {90, 0, 0}, 12.0f, 540, 960},
                      ViewCase{"RolledLandscape", {5, 10, -30}, {20, -30, 10}, 28.0f, 1920, 1080}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(*engine), nullptr);
    // Created first and enabled, but its tag must keep it from being picked.
    MakeCamera({0, 0, 0}, {0, 0, 0}, 5.0f, "Untagged");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, 5.0f);
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0}, 5.0f);
    EXPECT_EQ(Camera::Main(*engine), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(*engine), second);
    // Deactivating the object rules its camera out just as disabling the component does.
    second->gameObject->SetActive(false);
    EXPECT_EQ(Camera::Main(*engine), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(*engine), first);
    engine->Destroy(first->gameObject);
    // Destruction takes effect during a step, so the lookup is checked after one. The second
    // camera is still inactive, which leaves none.
    StepFrames(1);
    EXPECT_EQ(Camera::Main(*engine), nullptr);
}

}  // namespace
