/*
 * Checks when the labels over things in the yard show, by aiming the camera at an object, stepping
 * a frame and reading whether the label's plate is on. The frame is needed because the labels
 * follow the camera and their targets only as the game runs.
 */
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/ui/WorldLabel.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

struct YardLabels : HudFixture {
    // A label hides by switching off this child, so the tests read the plate and not the label
    // object.
    eng::GameObject* Plate(const char* label) const {
        return engine->Find(label)->transform.Find("Plate")->gameObject;
    }
    void LookAt(const eng::GameObject* object) {
        eng::GameObject* camera = engine->Find("Camera");
        const glm::vec3 at = object->transform.Position();
        // 30 up and 30 back looks down at 45 degrees, with the object in the middle of the view.
        camera->transform.localPosition = at + glm::vec3(0.0f, 30.0f, -30.0f);
        camera->transform.LookAt(at);
    }
};

TEST_F(YardLabels, APadlockShowsItsPriceWhileTheZoneIsLocked) {
    StartYard();
    auto* label = engine->Find("LockLabel1")->GetComponent<WorldLabel>();
    eng::GameObject* padlock = label->target.Get();
    ASSERT_NE(padlock, nullptr);
    LookAt(padlock);
    StepFrames(1);
    ASSERT_TRUE(Plate("LockLabel1")->ActiveSelf());
    EXPECT_EQ(label->text->text, UnitConverter::Convert(1000.0));
    // The first zone is open from the start: its padlock asks for nothing.
    EXPECT_FALSE(Plate("LockLabel0")->ActiveSelf());
    // The padlock goes off with its parent, and the label has to follow in the next frame.
    padlock->transform.Parent()->gameObject->SetActive(false);
    StepFrames(1);
    EXPECT_FALSE(Plate("LockLabel1")->ActiveSelf());
}

TEST_F(YardLabels, TheSaleHouseIsNamedOnlyWhileOnTheScreen) {
    StartYard();
    eng::GameObject* house = engine->Find("SaleHouse");
    LookAt(house);
    StepFrames(1);
    EXPECT_TRUE(Plate("SaleHouseLabel")->ActiveSelf());
    LookAt(engine->Find("Workshop"));
    // Moved far aside as well, so the house is out of view wherever the workshop stands.
    house->transform.localPosition += glm::vec3(500.0f, 0.0f, 0.0f);
    StepFrames(1);
    EXPECT_FALSE(Plate("SaleHouseLabel")->ActiveSelf());
}

}  // namespace
}  // namespace qf::test
