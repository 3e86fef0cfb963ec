#include "engine/scene/GameObject.hpp"
#include "game/yard/CoinFountain.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <glm/geometric.hpp>

namespace {

using CoinFountainTest = eng::test::HeadlessFixture;

// The fountain throws its coins up and out over the hull, tumbling, and over again while it is
// on, without drawing on the game's random numbers.
TEST_F(CoinFountainTest, CoinsFlyUpAndOutTumblingAndLeaveTheGamesRandomNumbersAlone) {
    eng::GameObject* holder = engine->CreateGameObject("CoinBlast");
    auto* fountain = holder->AddComponent<qf::CoinFountain>();
    fountain->drop = 5.0f;
    for (int i = 0; i < 12; ++i) {
        eng::GameObject* coin = engine->CreateGameObject("Coin", &holder->transform);
        fountain->coins.push_back(&coin->transform);
    }
    holder->SetActive(false);
    StepFrames(1);
    const uint32_t nextRandom = eng::Random(engine->random).NextUint();

    holder->SetActive(true);
    StepSeconds(0.9);
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    int up = 0;
    for (const eng::Transform* coin : fountain->coins) {
        ASSERT_TRUE(coin->gameObject->ActiveSelf());
        const glm::vec3 p = coin->localPosition;
        low = glm::min(low, p);
        high = glm::max(high, p);
        up += p.y > 0.5f ? 1 : 0;
        EXPECT_GT(p.y, -fountain->drop);
        EXPECT_LT(std::abs(glm::dot(coin->localRotation * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0))),
                  1.0f);
    }
    EXPECT_GE(up, 8);
    EXPECT_GT(high.x - low.x, 3.0f);  // scattered, not one stream
    EXPECT_GT(high.z - low.z, 3.0f);

    // Thrown again and again while on: a coin never stays under the ground.
    StepSeconds(3.0);
    for (const eng::Transform* coin : fountain->coins) {
        EXPECT_GT(coin->localPosition.y, -fountain->drop);
    }
    EXPECT_EQ(eng::Random(engine->random).NextUint(), nextRandom);
}

}  // namespace
