// The test drive's inspection: the glass and board appear, the marks stamp in a 14 s loop, and
// each press of Q starts an extra cycle beside it.
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/sale/CheckShipController.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qf::test {
namespace {

class CheckShipTest : public eng::test::HeadlessFixture {
protected:
    // The glass, the board with its three marks (hidden until stamped) and three test points.
    void Build() {
        eng::Engine& e = *engine;
        eng::GameObject* root = e.CreateGameObject("Inspection");
        glass = e.CreateGameObject("KinhLup", &root->transform);
        glass->SetActive(false);
        eng::GameObject* board = e.CreateGameObject("BangCheck", &root->transform);
        board->SetActive(false);
        eng::GameObject* marks = e.CreateGameObject("Marks", &board->transform);
        for (int k = 0; k < 3; ++k) {
            eng::GameObject* mark =
                e.CreateGameObject("Mark" + std::to_string(k), &marks->transform);
            mark->SetActive(false);
            mark->transform.localScale = glm::vec3(0.5f);
            mark0 = k == 0 ? mark : mark0;
        }
        eng::GameObject* path = e.CreateGameObject("RootPath", &root->transform);
        for (int i = 0; i < 3; ++i) {
            e.CreateGameObject("Point" + std::to_string(i), &path->transform)
                ->transform.localPosition = {static_cast<float>(i) * 2.0f, 1.0f, 0.0f};
        }
        auto* check = root->AddComponent<CheckShipController>();
        check->KinhLup = glass;
        check->BangCheck = board;
        check->RootPath = path;
        StepFrames(1);
    }

    eng::GameObject* glass = nullptr;
    eng::GameObject* mark0 = nullptr;
};

TEST_F(CheckShipTest, TheFirstStampComesFourSecondsIntoTheFirstCycle) {
    Build();
    StepSeconds(1.5);
    EXPECT_TRUE(glass->ActiveSelf());
    // The cycle starts at 2 s; its first stamp 4 s later.
    StepSeconds(4.4);
    EXPECT_FALSE(mark0->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(mark0->ActiveSelf());
    EXPECT_GT(mark0->transform.localScale.x, 2.5f);
}

TEST_F(CheckShipTest, QStartsAnExtraCycleAtOnce) {
    Build();
    StepSeconds(0.5);
    PressKey(eng::Key::Q);
    // Its first stamp 4 s after the press, well before the loop's first at 6 s.
    StepSeconds(3.9);
    EXPECT_FALSE(mark0->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(mark0->ActiveSelf());
    EXPECT_GT(mark0->transform.localScale.x, 2.5f);
}

}  // namespace
}  // namespace qf::test
