/*
 * Builds a pool manager on a bare engine, with a growing "money" object pool and a fixed "tap_fx"
 * effect pool, and checks how entries are handed out. A getter returns a hidden entry and the
 * caller activates it, which is what marks it as taken; hiding it again gives it back. The tests
 * also cover running out, unknown tags, hidden parents and a second manager.
 */
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/PoolObjectManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using eng::Engine;
using eng::GameObject;
using qf::PoolObjectManager;

constexpr float kStep = 1.0f / 60.0f;

// The builder captures name and tag by value, since the pool runs it long after this call's
// arguments are gone. The tag sits on the root alone; the two children stay untagged.
eng::Prefab Template(const std::string& name, const std::string& tag) {
    return eng::Prefab{name, [name, tag](Engine& e) {
                           GameObject* o = e.CreateGameObject(name);
                           o->tag = tag;
                           e.CreateGameObject("image", &o->transform);
                           e.CreateGameObject("text", &o->transform);
                           return o;
                       }};
}

// A yard-like pool set-up: two "money" templates five times each, a "tap_fx" effect.
struct PoolFixture : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    PoolObjectManager* pools = nullptr;

    // The lists must be filled before StartPooling, which creates the hidden objects from them.
    // The fixed seed makes draws from the engine's random source repeat from run to run.
    void SetUp() override {
        engine.random.Seed(7);
        canvas = engine.CreateGameObject("canvas");
        engine.BeginBuild();
        pools = engine.CreateGameObject("pools")->AddComponent<PoolObjectManager>();
        pools->listPoolItem.push_back({"money",
                                       {Template("coinA", "money"), Template("coinB", "money")},
                                       &canvas->transform,
                                       5,
                                       true});
        pools->listEffectItem.push_back(
            {"tap_fx", Template("tap", "tap_fx"), &canvas->transform, 2, false});
        engine.EndBuild();
        pools->StartPooling();
    }
};

TEST_F(PoolFixture, PreCreatesEveryTemplateCountTimesHiddenAndShuffled) {
    // Two templates five times each give 10 objects; the single effect template twice gives 2.
    ASSERT_EQ(pools->listPoolObject.size(), 10u);
    ASSERT_EQ(pools->listPoolEffect.size(), 2u);
    int a = 0;
    bool mixed = false;
    for (size_t i = 0; i < pools->listPoolObject.size(); ++i) {
        GameObject* o = pools->listPoolObject[i];
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->tag, "money");
        EXPECT_EQ(o->transform.Parent(), &canvas->transform);
        a += o->name == "coinA" ? 1 : 0;
        // Creation order alternates A, B; a shuffle breaks that pattern somewhere.
        mixed = mixed || o->name != (i % 2 == 0 ? "coinA" : "coinB");
    }
    // Shuffling may reorder the pool but not change its mix, so five of the ten are still coinA.
    EXPECT_EQ(a, 5);
    EXPECT_TRUE(mixed);
    EXPECT_EQ(PoolObjectManager::Instance(), pools);
}

TEST_F(PoolFixture, ElevenCoinsInOneSecondGrowThePoolAndHiddenOnesAreReused) {
    std::set<GameObject*> handedOut;
    for (int i = 0; i < 11; ++i) {
        GameObject* coin = pools->GetNextObjectPooling("money");
        ASSERT_NE(coin, nullptr);
        EXPECT_FALSE(coin->ActiveSelf());
        // Activation takes the coin out of the free ones. Left hidden, it could be handed out
        // again and the set would hold fewer than eleven.
        coin->SetActive(true);
        handedOut.insert(coin);
    }
    EXPECT_EQ(handedOut.size(), 11u);
    // The first ten requests use up the prepared coins; the eleventh creates one more, which is
    // appended at the end and carries the tag of its template.
    ASSERT_EQ(pools->listPoolObject.size(), 11u);
    GameObject* grown = pools->listPoolObject.back();
    EXPECT_EQ(grown->tag, "money");

    // Hidden again, the grown one is handed out like the others, and nothing new is made.
    for (GameObject* o : handedOut) {
        o->SetActive(false);
    }
    engine.Step(kStep);
    std::set<GameObject*> second;
    for (int i = 0; i < 11; ++i) {
        GameObject* coin = pools->GetNextObjectPooling("money");
        coin->SetActive(true);
        second.insert(coin);
    }
    // Comparing sets ignores the order of handing out, and shows that the same eleven objects came
    // back.
    EXPECT_EQ(second, handedOut);
    EXPECT_EQ(pools->listPoolObject.size(), 11u);
}

TEST_F(PoolFixture, AnEffectPoolThatMayNotGrowRunsOutAndAnUnknownTagYieldsNothing) {
    GameObject* first = pools->GetNextEffectPooling("tap_fx");
    ASSERT_NE(first, nullptr);
    first->SetActive(true);
    GameObject* second = pools->GetNextEffectPooling("tap_fx");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    second->SetActive(true);
    // Both effects are active and the pool was set up with growth off, so the third request gets
    // null instead of a new object.
    EXPECT_EQ(pools->GetNextEffectPooling("tap_fx"), nullptr);
    // Objects and effects are looked up separately: a tag known to one getter yields null from the
    // other.
    EXPECT_EQ(pools->GetNextObjectPooling("tap_fx"), nullptr);
    EXPECT_EQ(pools->GetNextObjectPooling("nothing"), nullptr);
    EXPECT_EQ(pools->GetNextEffectPooling("money"), nullptr);
}

TEST_F(PoolFixture, AnObjectUnderAHiddenParentCountsAsFree) {
    GameObject* coin = pools->GetNextObjectPooling("money");
    coin->SetActive(true);
    EXPECT_NE(pools->GetNextObjectPooling("money"), coin);
    canvas->SetActive(false);
    // With the canvas hidden, none of its children is active in the hierarchy, so the search stops
    // at the first entry of the list. The coin's own flag is still set, which shows that the pool
    // judges by the hierarchy and not by that flag.
    EXPECT_EQ(pools->GetNextObjectPooling("money"), pools->listPoolObject.front());
    EXPECT_TRUE(coin->ActiveSelf());
}

TEST_F(PoolFixture, ASecondManagerStandsAside) {
    // The first manager remains the instance, and the later one ends up disabled rather than
    // replacing it.
    auto* other = engine.CreateGameObject("pools2")->AddComponent<PoolObjectManager>();
    EXPECT_EQ(PoolObjectManager::Instance(), pools);
    EXPECT_FALSE(other->Enabled());
}

}  // namespace
