/*
 * Checks that a TextEffect panel grows from zero to full scale when shown and, after OnDisappear,
 * shrinks and deactivates itself, twice over so that reuse is covered.
 */
#include "engine/scene/GameObject.hpp"
#include "game/core/TextEffect.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

namespace {

class TextEffectPanel : public eng::test::HeadlessFixture {};

TEST_F(TextEffectPanel, PopsInWhenShownAndIsHiddenAtScaleZeroAfterItsShrink) {
    eng::GameObject* panel = engine->CreateGameObject("Panel");
    auto* effect = panel->AddComponent<qf::TextEffect>();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        if (showing > 0) {
            panel->SetActive(true);  // shown again after its disappearance
        }
        EXPECT_EQ(panel->transform.localScale, glm::vec3(0.0f));
        StepSeconds(0.15);
        // Half the size is reached after 0.15 s; by 0.35 s the scale must be exactly one.
        EXPECT_NEAR(panel->transform.localScale.x, 0.5f, 0.03f);
        StepSeconds(0.2);
        EXPECT_EQ(panel->transform.localScale, glm::vec3(1.0f));

        effect->OnDisappear();
        effect->OnDisappear();  // a second tap changes nothing
        // The panel must stay active at 0.28 s and be hidden by 0.33 s.
        StepSeconds(0.28);
        EXPECT_TRUE(panel->ActiveSelf());
        StepSeconds(0.05);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(panel->transform.localScale, glm::vec3(0.0f));
    }
}

}  // namespace
