#include "engine/anim/Animator.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/sale/SaleHouseController.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/sale/SaleFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qf::test {

// The sale house of the fixture stands at (60, 0, -10); the camera is turned onto it.
class SaleHouseTap : public SaleFixture {
protected:
    void StartOnTheHouse() {
        StartYard();
        StepFrames(2);
        eng::GameObject* camera = engine->Find("Camera");
        camera->transform.localPosition = {60.0f, 30.0f, -30.0f};
        camera->transform.LookAt({60.0f, 0.0f, -10.0f});
        closedPanelY = Panel()->transform.localPosition.y;
        // The house as after a close, so a tap's own animation shows.
        SaleHouseController::Instance()->Play("arrow");
        // As the HUD wires it: a press on the yard closes an open popup.
        Game()->hooks.closeUpgradePopups = [] {
            PopupSaleUpgrade* popup = PopupSaleUpgrade::Instance();
            if (popup && popup->isOpen) {
                popup->OnClose();
            }
        };
    }
    glm::vec2 HousePoint() const {
        const eng::Camera* camera = eng::Camera::Main(*engine);
        return glm::vec2(camera->WorldToScreenPoint({60.0f, 2.0f, -10.0f}));
    }
    // A finger on the house for `seconds`, then lifted.
    void PressHouse(double seconds) {
        Press(HousePoint());
        StepSeconds(seconds);
        Release(HousePoint());
        StepFrames(1);
    }
    eng::GameObject* Panel() const { return Sale()->upgrades.panelUpgrade; }
    float PanelRise() const { return Panel()->transform.localPosition.y - closedPanelY; }
    bool Opening() const { return PopupSaleUpgrade::Instance()->isOpen; }
    std::string HouseState() const { return SaleHouseController::Instance()->anim->CurrentState(); }

    float closedPanelY = 0.0f;
};

struct TapCase {
    const char* name;
    int tutorialStep;
    double pressSeconds;
    bool hudOverTheHouse;
    bool opens;
};

class SaleHouseTapRule : public SaleHouseTap, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SaleHouseTapRule, OpensTheSaleUpgradesOnlyForAShortFreeTap) {
    const TapCase& c = GetParam();
    savedInts = {{"tutorialStep", c.tutorialStep}};
    StartOnTheHouse();
    if (c.hudOverTheHouse) {
        // A HUD panel that takes presses, over the house.
        eng::Canvas* canvas = eng::Canvas::Create(*engine, "Cover");
        eng::RectTransform* cover =
            eng::RectTransform::Create(*engine, "Panel", &canvas->gameObject->transform);
        cover->Stretch();
        cover->gameObject->AddComponent<eng::Image>()->color = {0.0f, 0.0f, 0.0f, 0.5f};
        StepFrames(1);
    }
    PressHouse(c.pressSeconds);
    StepSeconds(0.5);
    EXPECT_EQ(Opening(), c.opens);
    EXPECT_EQ(Sale()->upgrades.isOpen, c.opens);
    EXPECT_FLOAT_EQ(PanelRise(), c.opens ? PopupSaleUpgrade::kSlide : 0.0f);
    EXPECT_EQ(HouseState() == "selectnha2", c.opens);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SaleHouseTapRule,
    ::testing::Values(TapCase{"shortTap", 4, 1.0 / 60.0, false, true},
                      TapCase{"justUnderTheLimit", 4, 0.25, false, true},
                      TapCase{"aPressOfTheLimitIsADrag", 4, 0.3, false, false},
                      TapCase{"aLongPressIsADrag", 4, 1.0, false, false},
                      TapCase{"beforeTheLessonReachesTheHouse", 3, 1.0 / 60.0, false, false},
                      TapCase{"underTheHud", 4, 1.0 / 60.0, true, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// Taps while the popup slides in, stands open or slides out never slide the panel a second
// time; once it has closed, the house opens it again.
TEST_F(SaleHouseTap, APopupOpenOrSlidingIsNotOpenedAgain) {
    StartOnTheHouse();
    PressHouse(1.0 / 60.0);
    ASSERT_TRUE(Opening());
    EXPECT_FALSE(Sale()->upgrades.isOpen);  // still sliding in
    PressHouse(1.0 / 60.0);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(PanelRise(), PopupSaleUpgrade::kSlide);

    // Open: a press on the yard outside the HUD closes it rather than opening it again.
    ASSERT_TRUE(Sale()->upgrades.isOpen);
    PressHouse(1.0 / 60.0);
    EXPECT_FALSE(Opening());
    EXPECT_EQ(HouseState(), "arrow");
    // Sliding out: still counted as open, so a tap does nothing.
    PressHouse(1.0 / 60.0);
    EXPECT_FALSE(Opening());
    StepSeconds(0.5);
    EXPECT_FALSE(Sale()->upgrades.isOpen);
    EXPECT_NEAR(PanelRise(), 0.0f, 1e-3f);

    PressHouse(1.0 / 60.0);
    StepSeconds(0.5);
    EXPECT_TRUE(Sale()->upgrades.isOpen);
    EXPECT_FLOAT_EQ(PanelRise(), PopupSaleUpgrade::kSlide);
}

}  // namespace qf::test
