// A small yard built from the procedural models, drawn the way the game draws a frame (scene
// drawer + renderer), with a HUD over it; the picture is checked and, with QF_RENDER_OUT set,
// kept for a look.
#include "RenderFixture.hpp"

#include "content/models/BuildingModel.hpp"
#include "content/models/CraneModel.hpp"
#include "content/models/FigureModel.hpp"
#include "content/models/HullModel.hpp"
#include "content/models/ModelShapes.hpp"
#include "content/models/QuayModel.hpp"
#include "content/models/TruckModel.hpp"
#include "content/models/WaterModel.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/gfx/SceneDrawer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

namespace {

using qftest::RenderFixture;

constexpr glm::ivec2 kSize(540, 960);

// Holds one engine with a still yard and a HUD, set up anew for each test. The tests look for
// colours at places worked out from the camera, so moving a model, the camera or the HUD can move
// what they sample.
class ModelSceneTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine.screen.width = kSize.x;
        engine.screen.height = kSize.y;
        BuildYard();
        BuildHud();
        // One step runs before the first draw, so both tests start from a scene that has been
        // updated once.
        engine.Step(eng::Time::kFixedStep);
    }

    void BuildYard() {
        eng::GameObject* cam = engine.CreateGameObject("Camera");
        cam->tag = "MainCamera";
        // The camera stands at (20, 24, 19), an offset of (20, 24, 20) from the point (0, 0, -1)
        // it looks at. Changing the target means changing it here and in LookAt.
        cam->transform.localPosition =
            glm::vec3(0.0f, 0.0f, -1.0f) + glm::vec3(20.0f, 24.0f, 20.0f);
        cam->transform.LookAt({0.0f, 0.0f, -1.0f});
        camera = cam->AddComponent<eng::Camera>();
        camera->orthographicSize = 12.0f;
        camera->backgroundColor = {0.16f, 0.56f, 0.92f, 1.0f};

        qf::ModelShapes::Show(engine.CreateGameObject("Water"),
                              qf::WaterModel::Mesh({80, 80}, 2.5f));
        eng::GameObject* quay = engine.CreateGameObject("Quay");
        quay->transform.localPosition = {0.0f, 0.0f, -6.0f};
        qf::ModelShapes::Show(quay, qf::QuayModel::Mesh(30.0f, 12.0f));

        // A hull on the slip with its low skin done, half its high skin and no deck yet.
        hull = engine.CreateGameObject("Hull");
        // Set before the pieces are added; Piece hangs them under this object, so hull must
        // already exist.
        hull->transform.localPosition = {3.0f, -0.3f, 3.5f};
        hull->transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        qf::HullShape shape;
        const auto low = qf::HullModel::LowParts(shape, 4);
        const auto high = qf::HullModel::HighParts(shape, 4);
        for (size_t i = 0; i < low.size(); ++i) {
            Piece(low[i], "Low");
        }
        // Takes the first two high pieces only, which leaves the rest of the upper side open. The
        // list must hold at least two.
        for (size_t i = 0; i < 2; ++i) {
            Piece(high[i], "High");
        }

        eng::GameObject* shop = engine.CreateGameObject("Workshop");
        shop->transform.localPosition = {-6.0f, 0.6f, -8.0f};
        qf::ModelShapes::Show(shop, qf::BuildingModel::Workshop(1));
        qf::CraneParts crane = qf::CraneModel::Build(engine, nullptr);
        crane.root->transform.localPosition = {5.0f, 0.6f, -3.0f};
        // Turns the jib alone; the crane's root keeps its heading.
        crane.jib->transform.SetLocalEulerAngles({0.0f, -60.0f, 0.0f});
        eng::GameObject* truck = qf::TruckModel::Build(engine, nullptr);
        truck->transform.localPosition = {0.0f, 0.6f, -9.0f};
        truck->transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            qf::FigureParts w = qf::FigureModel::Build(engine, nullptr);
            // The three workers stand at x -3, -1.4 and 0.2 and at z -2, -1.6 and -1.2, a slanting
            // row.
            w.root->transform.localPosition = {-3.0f + 1.6f * static_cast<float>(i), 0.6f,
                                               -2.0f + 0.4f * i};
            w.root->transform.localScale = glm::vec3(1.4f);
            w.armRight->transform.SetLocalEulerAngles({-50.0f, 0.0f, 0.0f});
            // The roots are kept because the hat check finds its pixel from the first worker's
            // transform.
            workers.push_back(w.root);
        }
    }

    // The position is local to the hull, so a piece takes on the hull's place and its quarter
    // turn.
    void Piece(const qf::HullPiece& piece, const char* name) {
        eng::GameObject* o = engine.CreateGameObject(name, &hull->transform);
        o->transform.localPosition = piece.position;
        qf::ModelShapes::Show(o, piece.mesh);
    }

    void BuildHud() {
        eng::Canvas* canvas = eng::Canvas::Create(engine, "Hud");
        eng::RectTransform* panel =
            eng::RectTransform::Create(engine, "Money", &canvas->gameObject->transform);
        // Anchor and pivot both sit at the top centre, so the offset of -60 puts the panel's upper
        // edge 60 units below the top of the canvas.
        panel->anchorMin = panel->anchorMax = panel->pivot = {0.5f, 1.0f};
        panel->SetAnchoredPosition({0.0f, -60.0f});
        panel->SetSize({560.0f, 130.0f});
        auto* back = panel->gameObject->AddComponent<eng::Image>();
        back->shape = eng::ImageShape::RoundedRect;
        back->cornerRadius = 60.0f;
        back->color = {0.08f, 0.22f, 0.45f, 0.85f};
        back->outlineColor = {1, 1, 1, 1};
        back->outlineWidth = 6.0f;
        eng::RectTransform* coin =
            eng::RectTransform::Create(engine, "Coin", &panel->gameObject->transform);
        coin->anchorMin = coin->anchorMax = {0.0f, 0.5f};
        coin->SetAnchoredPosition({75.0f, 0.0f});
        coin->SetSize({90.0f, 90.0f});
        auto* icon = coin->gameObject->AddComponent<eng::Image>();
        icon->sprite.icon = 0xF0D6;  // money
        icon->color = {1.0f, 0.84f, 0.1f, 1};
        eng::RectTransform* label =
            eng::RectTransform::Create(engine, "Amount", &panel->gameObject->transform);
        // The 130 units on the left keep the amount clear of the coin.
        label->Stretch(130.0f, 0.0f, 20.0f, 0.0f);
        money = label->gameObject->AddComponent<eng::Text>("12.5K", 84.0f);
        money->outlineColor = {0.05f, 0.08f, 0.16f, 1};
        money->outlineWidth = 7.0f;

        eng::RectTransform* bar =
            eng::RectTransform::Create(engine, "Level", &canvas->gameObject->transform);
        bar->anchorMin = bar->anchorMax = bar->pivot = {0.5f, 1.0f};
        bar->SetAnchoredPosition({0.0f, -220.0f});
        bar->SetSize({700.0f, 44.0f});
        auto* track = bar->gameObject->AddComponent<eng::Image>();
        track->shape = eng::ImageShape::RoundedRect;
        // Half the bar's height of 44, which makes the ends full half circles.
        track->cornerRadius = 22.0f;
        track->color = {0.1f, 0.1f, 0.15f, 0.6f};
        eng::RectTransform* fillRect =
            eng::RectTransform::Create(engine, "Fill", &bar->gameObject->transform);
        // An inset of 6 on each side leaves a fill 688 by 32 units, and its corner radius of 16 is
        // again half the height.
        fillRect->Stretch(6, 6, 6, 6);
        auto* fill = fillRect->gameObject->AddComponent<eng::Image>();
        fill->shape = eng::ImageShape::RoundedRect;
        fill->cornerRadius = 16.0f;
        fill->color = {0.3f, 0.85f, 0.3f, 1};
        fill->fillMethod = eng::FillMethod::Horizontal;
        // Shows 62 percent of the fill's width, about 427 of 688 units.
        fill->SetFillAmount(0.62f);

        eng::RectTransform* button =
            eng::RectTransform::Create(engine, "Upgrade", &canvas->gameObject->transform);
        // Anchored at the bottom centre, unlike the panel and the bar, so a positive offset lifts
        // the button up from the edge.
        button->anchorMin = button->anchorMax = button->pivot = {0.5f, 0.0f};
        button->SetAnchoredPosition({0.0f, 120.0f});
        button->SetSize({520.0f, 150.0f});
        auto* face = button->gameObject->AddComponent<eng::Image>();
        face->shape = eng::ImageShape::RoundedRect;
        face->cornerRadius = 40.0f;
        face->color = {0.3f, 0.78f, 0.36f, 1};
        face->outlineColor = {0.1f, 0.35f, 0.12f, 1};
        face->outlineWidth = 8.0f;
        eng::RectTransform* caption =
            eng::RectTransform::Create(engine, "Caption", &button->gameObject->transform);
        caption->Stretch();
        auto* text = caption->gameObject->AddComponent<eng::Text>("\xEF\x81\xA2 UPGRADE", 64.0f);
        text->outlineColor = {0.05f, 0.2f, 0.05f, 1};
        text->outlineWidth = 5.0f;
    }

    eng::RgbaImage Draw() {
        eng::DrawList list;
        drawer.Draw(engine, list);
        // Keeps a copy of the list, so a test can count its meshes after the drawing is done.
        lastList = list;
        return GetRenderer().DrawToImage(list, kSize);
    }

    // Where a world point shows, in pixels from the top left.
    glm::ivec2 Pixel(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        // Screen y counts up from the bottom while image rows count down from the top: y 0 becomes
        // row 959. The result can lie outside the image, so callers check Contains before reading
        // a pixel.
        return {static_cast<int>(s.x), kSize.y - 1 - static_cast<int>(s.y)};
    }

    eng::Engine engine;
    eng::SceneDrawer drawer;
    eng::DrawList lastList;
    eng::Camera* camera = nullptr;
    eng::GameObject* hull = nullptr;
    eng::Text* money = nullptr;
    std::vector<eng::GameObject*> workers;
};

// Samples single pixels for the water and the hat, and counts matching pixels for the hull and the
// label, whose exact shapes would be too fine to pin down.
TEST_F(ModelSceneTest, YardAndHudShowTheirColoursWhereTheyStand) {
    const eng::RgbaImage image = Draw();
    Keep(image, "model_scene");
    ASSERT_EQ(image.width, kSize.x);

    // Open water in a corner of the view: blue.
    const glm::ivec2 water = Pixel({8.0f, 0.0f, 12.0f});
    ASSERT_TRUE(image.Contains(water.x, water.y));
    const uint8_t* w = image.Pixel(water.x, water.y);
    EXPECT_GT(w[2], 150);
    // Blue must also lead red by more than 60, so a white or pale grey pixel, bright in blue as
    // well, doesn't pass for water.
    EXPECT_GT(w[2], w[0] + 60);

    // The hull's low skin above the water: a good patch of red.
    int red = 0;
    for (int py = 0; py < kSize.y; ++py) {
        for (int px = 0; px < kSize.x; ++px) {
            const uint8_t* p = image.Pixel(px, py);
            // The condition adds 1 for each pixel that meets it. Low green and blue keep out
            // white, yellow and other bright colours that are also strong in red.
            red += p[0] > 150 && p[1] < 80 && p[2] < 80;
        }
    }
    EXPECT_GT(red, 1500);

    // A hard hat on top of the first worker: yellow.
    const glm::ivec2 hat = Pixel(workers[0]->transform.TransformPoint({0.0f, 1.05f, 0.0f}));
    // The point is in the worker's own space, so the scale of 1.4 applies: 1.05 becomes 1.47, and
    // with the 0.6 the worker stands at, the sample lies 2.07 above zero.
    ASSERT_TRUE(image.Contains(hat.x, hat.y));
    const uint8_t* y = image.Pixel(hat.x, hat.y);
    EXPECT_GT(y[0], 170);
    EXPECT_GT(y[1], 130);
    // Low blue tells yellow from white, which would pass the two checks above.
    EXPECT_LT(y[2], 100);

    // The money label: white glyphs with a dark outline inside the panel at the top.
    int white = 0;
    int dark = 0;
    // The rows fit the panel at half a pixel per canvas unit: it spans 60 to 190 units from the
    // top, so rows 30 to 95. By the same scale the columns from 200 lie right of the coin, within
    // the label.
    for (int py = 30; py < 95; ++py) {
        for (int px = 200; px < 400; ++px) {
            const uint8_t* p = image.Pixel(px, py);
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
            dark += p[0] < 50 && p[1] < 60 && p[2] < 80;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(dark, 200);
}

// Nothing in this scene is meant to move by itself, so a step of the engine between two draws must
// leave the bytes alike. A model that animates on its own would break this test.
TEST_F(ModelSceneTest, SceneDrawsIdenticallyFrameAfterFrame) {
    const eng::RgbaImage first = Draw();
    engine.Step(eng::Time::kFixedStep);
    const eng::RgbaImage second = Draw();
    EXPECT_TRUE(first.rgba == second.rgba);
    // Ten meshes or more share a handful of uploads: every worker part is one mesh.
    EXPECT_GT(lastList.meshes.size(), 20u);
    // Both numbers belong to the second draw. Fewer draw calls than meshes means that some meshes
    // were drawn together in one call.
    EXPECT_LT(GetRenderer().Stats().drawCalls, static_cast<int>(lastList.meshes.size()));
}

}  // namespace
