/*
 * Builds small scenes of game objects and UI, steps one frame, and checks the draw list that
 * SceneDrawer fills from them. No pixels are drawn: the tests look at the entries themselves,
 * their order, matrices, colours and screen positions. DrawMeshes and DrawUi are tested alone, and
 * Draw is used for the camera. Objects that should be left out are placed beside those that should
 * appear, so the entry counts check both.
 */
#include "tests/support/HeadlessFixture.hpp"

#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/gfx/SceneDrawer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

class SceneDrawerTest : public eng::test::HeadlessFixture {
protected:
    std::shared_ptr<eng::Mesh> Cube() {
        eng::MeshBuilder b;
        b.Box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
        return std::make_shared<eng::Mesh>(b.Build());
    }
    eng::MeshRenderer* AddMesh(eng::GameObject* o, std::shared_ptr<eng::Mesh> mesh) {
        return o->AddComponent<eng::MeshRenderer>(std::move(mesh));
    }
    static bool SameMatrix(const glm::mat4& a, const glm::mat4& b) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                // The tolerance is absolute and applies to each element, which suits matrices of
                // small numbers such as those built here. glm indexes the column first, then the
                // row.
                if (std::abs(a[c][r] - b[c][r]) > 1e-5f) {
                    return false;
                }
            }
        }
        return true;
    }

    eng::SceneDrawer drawer;
    eng::DrawList list;
};

TEST_F(SceneDrawerTest, MeshesOfShownObjectsWithTheirWorldMatricesInHierarchyOrder) {
    auto cube = Cube();
    eng::GameObject* ship = engine->CreateGameObject("Ship");
    ship->transform.localPosition = {4, 0, 2};
    ship->transform.localScale = {2, 2, 2};
    AddMesh(ship, cube)->layer = 3;
    eng::GameObject* part = engine->CreateGameObject("Part", &ship->transform);
    // The ship's scale and place apply to this too: 1 unit up becomes 2, so the part ends up at
    // (4, 2, 2) in the world. A list that carried local matrices would fail the comparison below.
    part->transform.localPosition = {0, 1, 0};
    part->transform.SetLocalEulerAngles({0, 90, 0});
    auto* partRenderer = AddMesh(part, cube);
    partRenderer->tint = {1, 0, 0, 1};
    partRenderer->castShadow = true;
    // Not drawn: a hidden part, a disabled renderer, an inactive branch, an empty mesh.
    AddMesh(engine->CreateGameObject("Hidden", &ship->transform), cube)->visible = false;
    AddMesh(engine->CreateGameObject("Disabled", &ship->transform), cube)->SetEnabled(false);
    eng::GameObject* off = engine->CreateGameObject("Off", &ship->transform);
    AddMesh(engine->CreateGameObject("UnderOff", &off->transform), cube);
    // Switches off the parent, while the renderer sits on the child, whose own settings stay
    // untouched. The drawer must therefore respect the state of the whole branch.
    off->SetActive(false);
    AddMesh(engine->CreateGameObject("Empty"), std::make_shared<eng::Mesh>());
    AddMesh(engine->CreateGameObject("Crane"), cube);
    StepFrames(1);

    drawer.DrawMeshes(*engine, list);
    // Seven renderers were added and four of them must be left out, which leaves Ship, Part and
    // Crane. The assertion stops the test here on another count, before the entries are indexed.
    ASSERT_EQ(list.meshes.size(), 3u);
    EXPECT_EQ(list.meshes[0].layer, 3);
    EXPECT_TRUE(SameMatrix(list.meshes[0].world, ship->transform.LocalToWorldMatrix()));
    EXPECT_TRUE(SameMatrix(list.meshes[1].world, part->transform.LocalToWorldMatrix()));
    EXPECT_EQ(list.meshes[1].tint, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(list.meshes[1].castShadow);
    // The entry points at the very mesh the renderers share, so `cube` must outlive the use of the
    // list. Crane was never moved, hence the identity matrix expected next.
    EXPECT_EQ(list.meshes[2].mesh, cube.get());
    EXPECT_TRUE(SameMatrix(list.meshes[2].world, glm::mat4(1.0f)));
}

TEST_F(SceneDrawerTest, TheMainCameraGivesTheViewAndTheClearColour) {
    eng::GameObject* o = engine->CreateGameObject("Camera");
    // The test's camera is marked by this tag, the one by which the main camera is meant to be
    // found.
    o->tag = "MainCamera";
    o->transform.localPosition = {10, 12, 10};
    o->transform.LookAt({0, 0, 0});
    auto* camera = o->AddComponent<eng::Camera>();
    camera->orthographicSize = 7;
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    StepFrames(1);
    drawer.Draw(*engine, list);
    EXPECT_TRUE(SameMatrix(list.view, camera->ViewMatrix()));
    EXPECT_TRUE(SameMatrix(list.projection, camera->ProjectionMatrix()));
    // Compared exactly, as the colour should arrive unchanged, while the matrices above are
    // allowed small rounding differences.
    EXPECT_EQ(list.clearColor, camera->backgroundColor);
}

TEST_F(SceneDrawerTest, UiBecomesQuadsAndTextsInScreenPixelsFromTheTop) {
    SetScreenSize(540, 960);  // half the reference canvas
    eng::Canvas* canvas = eng::Canvas::Create(*engine, "Hud");
    eng::RectTransform* bar =
        eng::RectTransform::Create(*engine, "Bar", &canvas->gameObject->transform);
    // Anchor and pivot are both the top centre, so the position runs from the middle of the
    // canvas's top edge to the middle of the bar's top edge. UI y points up here, so -100 means
    // downwards.
    bar->anchorMin = bar->anchorMax = {0.5f, 1.0f};  // top centre
    bar->pivot = {0.5f, 1.0f};
    bar->SetAnchoredPosition({0, -100});
    bar->SetSize({400, 80});
    auto* image = bar->gameObject->AddComponent<eng::Image>();
    image->color = {0, 0.5f, 1, 1};
    image->shape = eng::ImageShape::RoundedRect;
    image->cornerRadius = 20;
    image->fillMethod = eng::FillMethod::Radial360;
    image->fillOrigin = eng::FillOrigin::Top;
    image->SetFillAmount(0.25f);
    eng::RectTransform* label =
        eng::RectTransform::Create(*engine, "Label", &bar->gameObject->transform);
    // The label takes on its parent's rectangle, which is why its y is expected to be the bar's 50
    // further down.
    label->Stretch();
    auto* text = label->gameObject->AddComponent<eng::Text>("1.5K", 60.0f);
    text->alignment = eng::TextAlign::UpperRight;
    text->outlineColor = {0, 0, 0, 1};
    text->outlineWidth = 4;
    eng::RectTransform* gone =
        eng::RectTransform::Create(*engine, "Gone", &canvas->gameObject->transform);
    gone->gameObject->AddComponent<eng::Image>();
    // An inactive image beside the bar: had it been drawn, there would be two quads instead of
    // one.
    gone->gameObject->SetActive(false);
    StepFrames(1);

    drawer.DrawUi(*engine, {540, 960}, list);
    ASSERT_EQ(list.uiQuads.size(), 1u);
    ASSERT_EQ(list.uiTexts.size(), 1u);
    const eng::UiQuad& q = list.uiQuads[0];
    // Canvas units are halved on this screen, so the bar's 400 x 80 becomes 200 x 40 pixels.
    // Lengths that are not positions shrink as well: corner radius 20 to 10, font size 60 to 30
    // and outline 4 to 2.
    EXPECT_NEAR(q.pos.x, 170, 0.01);  // (540 - 200) / 2
    EXPECT_NEAR(q.pos.y, 50, 0.01);   // 100 canvas units down from the top
    EXPECT_NEAR(q.size.x, 200, 0.01);
    EXPECT_NEAR(q.size.y, 40, 0.01);
    EXPECT_NEAR(q.radius, 10, 0.01);
    EXPECT_EQ(q.shape, eng::UiShape::RoundedRect);
    EXPECT_EQ(q.fill, eng::UiFillMethod::Radial360);
    // FillOrigin::Top arrives as the plain number 2, which the renderer takes as the top for a
    // radial fill.
    EXPECT_EQ(q.fillOrigin, 2);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.25f);
    const eng::UiText& t = list.uiTexts[0];
    EXPECT_EQ(t.text, "1.5K");
    EXPECT_NEAR(t.fontSize, 30, 0.01);
    EXPECT_NEAR(t.outlineWidth, 2, 0.01);
    // The single UpperRight setting is split into two, one for each axis.
    EXPECT_EQ(t.align, eng::UiTextAlign::Right);
    EXPECT_EQ(t.valign, eng::UiTextVAlign::Top);
    EXPECT_NEAR(t.pos.y, 50, 0.01);
    EXPECT_LT(q.order, t.order);  // the child draws over its parent
}

TEST_F(SceneDrawerTest, AFadingTextFadesItsOutlineWithIt) {
    eng::Canvas* canvas = eng::Canvas::Create(*engine, "Hud");
    eng::RectTransform* label =
        eng::RectTransform::Create(*engine, "Coin", &canvas->gameObject->transform);
    label->SetSize({200, 80});
    auto* text = label->gameObject->AddComponent<eng::Text>("+500", 60.0f);
    text->color = {1, 1, 1, 0.25f};
    text->outlineColor = {0, 0, 0, 0.8f};
    text->outlineWidth = 4;
    StepFrames(1);

    drawer.DrawUi(*engine, {1080, 1920}, list);
    ASSERT_EQ(list.uiTexts.size(), 1u);
    EXPECT_FLOAT_EQ(list.uiTexts[0].color.a, 0.25f);
    // The outline's own alpha is multiplied by the text's: 0.8 x 0.25 = 0.2. Left at 0.8, the
    // outline would stay behind as a dark shape while the letters fade.
    EXPECT_FLOAT_EQ(list.uiTexts[0].outlineColor.a, 0.2f);
}

}  // namespace
