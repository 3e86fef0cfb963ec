#include "engine/scene/Prefab.hpp"
#include "engine/ui/CapWidth.hpp"
#include "tests/unit/ui/UiFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::test::UiFixture;

// Edges are compared one by one, so a rectangle of the right size in the wrong place still fails.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max, float tolerance = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tolerance);
    EXPECT_NEAR(r.min.y, min.y, tolerance);
    EXPECT_NEAR(r.max.x, max.x, tolerance);
    EXPECT_NEAR(r.max.y, max.y, tolerance);
}

class CanvasLayoutTest : public UiFixture {};

// One screen size in pixels with the canvas scale expected for it.
struct ScreenCase {
    const char* name;
    int width;
    int height;
    float scale;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScale, BlendsWidthAndHeightMatching) {
    const ScreenCase& c = GetParam();
    SetScreenSize(c.width, c.height);
    EXPECT_NEAR(hud->ScaleFactor(), c.scale, 1e-4f);
    glm::vec2 size = hud->Size();
    // Canvas units times scale must give back the pixels: 1080 x 2340 at a scale of about 1.104 is
    // a canvas of about 978 x 2120 units.
    EXPECT_NEAR(size.x * c.scale, c.width, 0.01f);
    EXPECT_NEAR(size.y * c.scale, c.height, 0.01f);
    // The canvas covers the screen exactly.
    ExpectRect(hud->gameObject->GetComponent<RectTransform>()->ScreenBounds(), {0, 0},
               {c.width, c.height});
}

// The last argument turns each case's name into its test name suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(ScreenCase{"Reference", 1080, 1920, 1.0f},
                      ScreenCase{"HalfWindow", 540, 960, 0.5f},
                      // Half-way matching is the geometric mean of the two ratios.
                      ScreenCase{"TallPhone", 1080, 2340, std::sqrt(2340.0f / 1920.0f)},
                      ScreenCase{"Landscape", 1920, 1080, 1.0f}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Fitting the reference: the smaller ratio, raised to the floor on a short wide screen as long
// as the canvas keeps its minimum size.
TEST_F(CanvasLayoutTest, AFittedCanvasKeepsItsTextReadableOnAShortScreen) {
    hud->fitReference = true;
    hud->minimumScale = 1.0f / 3.0f;
    hud->minimumSize = {1080.0f, 1080.0f};
    struct Case {
        int width;
        int height;
        float scale;
    };
    const Case cases[] = {
        {360, 640, 1.0f / 3.0f},    // the reference fits at the floor
        {540, 960, 0.5f},           // above the floor: the fit alone
        {1280, 720, 0.375f},        // a wide window fits by its height
        {844, 390, 1.0f / 3.0f},    // sideways: the floor, 1170 units tall
        {640, 360, 1.0f / 3.0f},    // exactly the minimum height
        {600, 300, 300.0f / 1080},  // shorter still: the minimum height decides
        {300, 600, 300.0f / 1080},  // narrower than a phone: fitted by width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        SetScreenSize(c.width, c.height);
        EXPECT_NEAR(hud->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_GE(hud->Size().x, 1080.0f - 0.01f);
        EXPECT_GE(hud->Size().y, 1080.0f - 0.01f);
    }
    // The floor is in points: a phone of three pixels a point, sideways, as at one.
    engine->screen.pixelsPerPoint = 3.0f;
    SetScreenSize(2532, 1170);
    EXPECT_NEAR(hud->ScaleFactor(), 1.0f, 1e-4f);
    SetScreenSize(1170, 2532);
    EXPECT_NEAR(hud->ScaleFactor(), 1170.0f / 1080.0f, 1e-4f);
}

TEST_F(CanvasLayoutTest, AnchoredElementsStayAtTheirCornerWhenTheScreenChanges) {
    auto* money = Panel("Money", {0, 0}, {200, 100})->Rect();
    // With anchors and pivot all at the top right, the offset runs from the parent's corner to the
    // panel's own corner: 1080 - 20 = 1060 and 1920 - 30 = 1890 for the maximum.
    money->anchorMin = money->anchorMax = money->pivot = glm::vec2(1.0f, 1.0f);
    money->SetAnchoredPosition({-20, -30});
    ExpectRect(money->ScreenBounds(), {860, 1790}, {1060, 1890});

    // The ratios are now 0.5 and 0.625, so the scale is about 0.559. Offset and size both shrink
    // by it, which is why the far edges use 20 + 200 and 30 + 100.
    SetScreenSize(540, 1200);
    float s = hud->ScaleFactor();
    ExpectRect(money->ScreenBounds(), {540 - 220 * s, 1200 - 130 * s},
               {540 - 20 * s, 1200 - 30 * s});
    EXPECT_NEAR(money->AnchoredPosition().x, -20.0f, 1e-3f);
    EXPECT_NEAR(money->AnchoredPosition().y, -30.0f, 1e-3f);
}

TEST_F(CanvasLayoutTest, StretchedRectanglesFollowTheirParentWithInsets) {
    auto* frame = Panel("Frame", {100, 0}, {600, 400})->Rect();
    RectTransform* inner = RectTransform::Create(*engine, "Inner", frame->transform);
    // The insets are left, bottom, right and top: 600 - 10 - 30 = 560 wide and 400 - 20 - 40 = 340
    // high.
    inner->Stretch(10, 20, 30, 40);
    EXPECT_EQ(inner->Size(), glm::vec2(560, 340));
    // The frame spans x 340..940, y 760..1160 on the reference screen.
    ExpectRect(inner->ScreenBounds(), {350, 780}, {910, 1120});
    // The centred frame grows by 100 on each side to x 240..1040, and the child follows without a
    // new Stretch call.
    frame->sizeDelta = glm::vec2(800, 400);
    ExpectRect(inner->ScreenBounds(), {250, 780}, {1010, 1120});
}

TEST_F(CanvasLayoutTest, TheLocalPositionMovesTheRectangleLikeAPopupSlide) {
    SetScreenSize(540, 960);  // half scale: 1000 canvas units are 500 pixels
    auto* popup = Panel("Popup", {0, 0}, {800, 1000})->Rect();
    Rect shown = popup->ScreenBounds();
    popup->transform->localPosition += glm::vec3(0, -1000, 0);
    Rect hidden = popup->ScreenBounds();
    EXPECT_NEAR(hidden.min.y, shown.min.y - 500.0f, 1e-3f);
    EXPECT_NEAR(popup->AnchoredPosition().y, -1000.0f, 1e-3f);
    // World positions under a canvas are screen pixels, so a world move is in pixels.
    popup->transform->SetPosition(popup->transform->Position() + glm::vec3(0, 150, 0));
    EXPECT_NEAR(popup->ScreenBounds().min.y, hidden.min.y + 150.0f, 1e-3f);
    // A scale tween about the pivot shrinks it in place.
    popup->transform->localScale = glm::vec3(0.5f);
    EXPECT_NEAR(popup->ScreenBounds().Width(), shown.Width() * 0.5f, 1e-3f);
}

TEST_F(CanvasLayoutTest, AnInstanceKeepsItsAnchoredPositionUnderItsNewParent) {
    auto* list = Panel("List", {0, 0}, {600, 1000})->Rect();
    eng::Prefab row{"Row", [](eng::Engine& e) {
                        // The row is built without a parent, so its offset has to survive being
                        // placed under the list later.
                        RectTransform* r = RectTransform::Create(e, "Row");
                        r->anchorMin = r->anchorMax = glm::vec2(0.5f, 1.0f);
                        r->pivot = glm::vec2(0.5f, 1.0f);
                        r->sizeDelta = glm::vec2(500, 100);
                        r->SetAnchoredPosition({0, -50});
                        return r->gameObject;
                    }};
    eng::GameObject* made = engine->Instantiate(row, list->transform);
    auto* r = made->GetComponent<RectTransform>();
    EXPECT_NEAR(r->AnchoredPosition().y, -50.0f, 1e-3f);
    // Hanging 50 units below the list's top edge (y 1460 on the reference screen).
    ExpectRect(r->ScreenBounds(), {290, 1310}, {790, 1410});
}

TEST_F(CanvasLayoutTest, NativeSizeComesFromTheSprite) {
    eng::Image* icon = Panel("Icon", {0, 0}, {10, 10});
    icon->sprite = eng::Sprite{"coin", {128, 96}, 0};
    icon->SetNativeSize();
    EXPECT_EQ(icon->Rect()->Size(), glm::vec2(128, 96));
    // Fill amounts are clamped to 0..1 on both sides.
    icon->SetFillAmount(1.5f);
    EXPECT_EQ(icon->FillAmount(), 1.0f);
    icon->SetFillAmount(-0.5f);
    EXPECT_EQ(icon->FillAmount(), 0.0f);
}

// A bar across the bottom keeps the screen's width up to its cap, then stays centred.
TEST_F(CanvasLayoutTest, ACappedBarSpansAPhoneAndStaysCentredOnAWideScreen) {
    auto* bar = Panel("Bar", {0, 0}, {0, 200})->Rect();
    bar->anchorMin = {0.0f, 0.0f};
    bar->anchorMax = {1.0f, 0.0f};
    bar->pivot = {0.5f, 0.0f};
    bar->SetAnchoredPosition({0.0f, 0.0f});
    auto* cap = bar->gameObject->AddComponent<eng::CapWidth>();
    cap->maxWidth = 1240.0f;
    cap->Apply();
    ExpectRect(bar->ScreenBounds(), {0, 0}, {1080, 200});
    SetScreenSize(1920, 1080);
    cap->Apply();
    ExpectRect(bar->ScreenBounds(), {340, 0}, {1580, 200});
}

}  // namespace
