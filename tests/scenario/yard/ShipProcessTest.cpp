#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/ShipProcess.hpp"

#include <gtest/gtest.h>

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A show hull with one model in its first and one in its last group, half a second apart each.
TEST(ShipProcessReveal, GroupsRevealInOrderWithASecondBetweenThemEvenWhenEmpty) {
    eng::Engine engine;
    eng::GameObject* bone = engine.CreateGameObject("bone");
    eng::GameObject* buoy = engine.CreateGameObject("buoy");
    bone->SetActive(false);
    buoy->SetActive(false);
    auto* process = engine.CreateGameObject("show")->AddComponent<qf::ShipProcess>();
    process->BoneParts = {"bone", {bone}, 0.5f};
    process->PhaoParts = {"buoy", {buoy}, 0.5f};

    double boneShown = -1.0;
    double floatShown = -1.0;
    for (int frame = 0; frame < 12 * 60 && floatShown < 0.0; ++frame) {
        engine.Step(kStep);
        if (boneShown < 0.0 && bone->ActiveSelf()) {
            boneShown = engine.time.time;
        }
        if (floatShown < 0.0 && buoy->ActiveSelf()) {
            floatShown = engine.time.time;
        }
    }
    // 1 s first, the bone model after its 0.5 s; six empty groups of 1 s each and the gap after
    // the bones, then the last model after its 0.5 s: 1 + 0.5 + 7 + 0.5.
    EXPECT_NEAR(boneShown, 1.5, 2.5 * kStep);
    EXPECT_NEAR(floatShown, 9.0, 3.5 * kStep);
    EXPECT_EQ(engine.routines.Count(), 0u);
}

}  // namespace
