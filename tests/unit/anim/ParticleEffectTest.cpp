/*
 * Drives particle effects through a real engine in fixed steps of a sixtieth of a second, then
 * checks the live particles and the draws made from them. Play makes the burst at once, while
 * streaming, ageing and expiry need engine steps, so the tests alternate Play, Run and queries.
 * Three queries are kept apart: emitting means more particles are due, playing also covers a
 * cycle's particles still in flight, and alive outlasts a plain Stop. The engine's presenting flag
 * decides whether particles are born, and the effects draw from a random source separate from the
 * game's.
 */
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::ParticleDraw;
using eng::ParticleEffect;
using eng::ParticlePresets;
using eng::ParticleSettings;

constexpr float kDt = 1.0f / 60.0f;

// A burst of particles that live exactly one second, without gravity.
ParticleSettings OneSecondBurst(int count) {
    ParticleSettings s;
    s.burstCount = count;
    // Equal minimum and maximum leave no random spread, so each particle has the same age, speed
    // and look, and a test may inspect the first draw alone.
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.gravity = glm::vec3(0.0f);
    s.speedMin = s.speedMax = 2.0f;
    s.spreadDegrees = 0.0f;
    // Size and alpha both fall in a line from 1 to 0 over the one-second life, so at age t each
    // should read 1 - t.
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.0f;
    s.colourOverLife = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    return s;
}

struct ParticleFixture : ::testing::Test {
    ParticleEffect* Make(const ParticleSettings& look, bool playOnEnable = false) {
        // Each call overwrites the object pointer with the newest object, so a test with several
        // effects must save the earlier pointer first.
        object = engine.CreateGameObject("fx");
        auto* fx = object->AddComponent<ParticleEffect>(look);
        // Set after the component is added, which is early enough because an effect on a visible
        // object first acts on the flag during the engine's steps.
        fx->playOnEnable = playOnEnable;
        return fx;
    }
    void Run(float seconds) {
        // Adding a half before the cast rounds to the nearest step count. Without it, 0.25 s could
        // come out just under 15 steps and be cut to 14.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
            engine.Step(kDt);
        }
    }
    eng::Engine engine;
    eng::GameObject* object = nullptr;
};

TEST_F(ParticleFixture, ABurstFadesAndShrinksThenExpires) {
    ParticleEffect* fx = Make(OneSecondBurst(12));
    fx->Play();
    EXPECT_EQ(fx->Particles().size(), 12u);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsEmitting());  // a lone burst emits nothing more

    // Thirty steps bring the age to 0.5 s: size and alpha are 1 - 0.5 = 0.5, and height is 2 * 0.5
    // = 1.
    Run(0.5f);
    std::vector<ParticleDraw> draws;
    fx->AppendDraws(draws);
    ASSERT_EQ(draws.size(), 12u);
    EXPECT_NEAR(draws[0].size, 0.5f, 0.02f);
    EXPECT_NEAR(draws[0].colour.a, 0.5f, 0.02f);
    EXPECT_NEAR(draws[0].position.y, 1.0f, 0.02f);  // 2 units/s straight up

    // 33 more steps make 63 in all, or 1.05 s, just past the one-second life.
    Run(0.55f);
    EXPECT_TRUE(fx->Particles().empty());
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleFixture, UnseenFramesBearNoParticlesButKeepTheCycleAndNeverDrawTheGamesRandom) {
    ParticleSettings s = OneSecondBurst(6);
    s.rate = 30.0f;
    s.duration = 1.0f;
    ParticleEffect* fx = Make(s);
    // A copy taken before any effect plays. If playing drew even one number from the engine's
    // generator, the two would give different values in the last check.
    eng::Random untouched = engine.random;
    fx->Play();
    Run(0.25f);
    EXPECT_FALSE(fx->Particles().empty());
    engine.presenting = false;
    Run(0.25f);
    EXPECT_TRUE(fx->Particles().empty());
    EXPECT_TRUE(fx->IsPlaying());  // still in its one-second stream, as the game may ask
    // Brings the time since Play to 1.1 s, past the one-second stream. With no particles in the
    // air, nothing else prolongs the playing state.
    Run(0.6f);
    EXPECT_FALSE(fx->IsPlaying());
    engine.presenting = true;
    fx->Play();
    Run(0.25f);
    EXPECT_FALSE(fx->Particles().empty());
    EXPECT_EQ(engine.random.NextUint(), untouched.NextUint());
}

// Counts the frame loop's calls, to tell a resting effect from one that is stepped.
struct CountingEffect : ParticleEffect {
    using ParticleEffect::ParticleEffect;
    int updates = 0;
    // Counts first, then hands on to the base class so that the effect behaves as usual.
    void Update() override {
        ++updates;
        ParticleEffect::Update();
    }
};

TEST_F(ParticleFixture, UnseenItLeavesTheLoopYetItsCycleEndsOnTimeAndPlaysAgain) {
    ParticleSettings s = OneSecondBurst(0);
    s.rate = 30.0f;
    s.duration = 1.0f;
    auto* fx = engine.CreateGameObject("stream")->AddComponent<CountingEffect>(s);
    fx->playOnEnable = false;
    // Hidden before Play, so the whole first cycle runs unseen.
    engine.presenting = false;
    fx->Play();
    Run(0.1f);
    // Read after six steps rather than straight after Play, which leaves the effect a few frames
    // to drop out of the loop before its count must stand still.
    const int before = fx->updates;
    Run(0.5f);
    EXPECT_EQ(fx->updates, before);
    EXPECT_TRUE(fx->IsPlaying());
    Run(0.5f);
    EXPECT_FALSE(fx->IsPlaying());  // read off the clock, without a step
    fx->Play();
    // Half of the second cycle passes unseen, so showing it again must resume at the right point
    // instead of starting over.
    Run(0.5f);
    EXPECT_TRUE(fx->IsEmitting());
    engine.presenting = true;
    Run(0.1f);
    EXPECT_GT(fx->updates, before);
    EXPECT_FALSE(fx->Particles().empty());  // shown again mid-cycle, it streams
    // Now 1.2 s after the second Play, so the stream is over. Particles born near its end still
    // live, which is why emitting is checked here and not playing.
    Run(0.6f);
    EXPECT_FALSE(fx->IsEmitting());
}

TEST_F(ParticleFixture, StreamsForItsDurationAndLoopsWhenAsked) {
    ParticleSettings s = OneSecondBurst(0);
    s.rate = 30.0f;
    s.duration = 0.5f;
    // Five seconds outlasts every run below, so no particle expires and the counts show births
    // alone: 30 per second for 0.5 s gives 15.
    s.lifetimeMin = s.lifetimeMax = 5.0f;
    ParticleEffect* fx = Make(s);
    fx->Play();
    Run(1.0f);
    EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 15, 1);
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());  // its particles are still in the air

    // The first stream's particles are young enough to survive into the next count, so they are
    // cleared before the looping run.
    fx->Stop(true);
    fx->settings.loop = true;
    fx->settings.burstCount = 5;  // one burst at the start of every cycle
    fx->Play();
    Run(1.0f);  // two cycles: 2 bursts of 5 and 30 streamed
    EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 45, 1);
    EXPECT_TRUE(fx->IsEmitting());

    // Changed while the effect plays: the cap applies to the running stream, which would otherwise
    // add about 60 particles in two seconds.
    fx->settings.maxParticles = 50;
    Run(2.0f);
    EXPECT_EQ(fx->Particles().size(), 50u);
    // Unlike a cycle that runs out, Stop ends the playing state at once although its 50 particles
    // live on.
    fx->Stop();
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());
}

TEST_F(ParticleFixture, WorldParticlesStayBehindAMovingEffectLocalOnesFollowIt) {
    ParticleSettings s = OneSecondBurst(1);
    s.speedMin = s.speedMax = 0.0f;
    ParticleEffect* world = Make(s);
    // Saved here because the next Make points the fixture's object at the second effect.
    eng::GameObject* worldObject = object;
    // The first effect holds its own settings by now, so this change reaches the second one alone.
    s.worldSpace = false;
    ParticleEffect* local = Make(s);
    eng::GameObject* localObject = object;
    world->Play();
    local->Play();
    // Moved after birth and without a step: the world particle keeps its birth place, while the
    // local one takes the object's present position when drawn.
    worldObject->transform.localPosition = {5.0f, 0.0f, 0.0f};
    localObject->transform.localPosition = {5.0f, 0.0f, 0.0f};
    std::vector<ParticleDraw> draws;
    world->AppendDraws(draws);
    // Draws are appended to what the list holds, so index 0 is the world particle and index 1 the
    // local one.
    local->AppendDraws(draws);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].position, glm::vec3(0.0f));
    EXPECT_EQ(draws[1].position, glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(ParticleFixture, ShowingPlaysHidingClearsAndGatherSkipsHiddenAndOtherLayers) {
    ParticleEffect* fx = Make(OneSecondBurst(4), true);
    Run(2 * kDt);  // starts, then plays on its first update
    EXPECT_EQ(fx->Particles().size(), 4u);
    ParticleEffect* hud = Make(OneSecondBurst(3));
    hud->layer = ParticleEffect::kLayerHud;
    hud->Play();

    std::vector<ParticleDraw> draws;
    ParticleEffect::GatherDraws(engine, ParticleEffect::kLayerWorld, draws);
    EXPECT_EQ(draws.size(), 4u);
    // Emptied so that the next count covers the HUD layer alone, 3 rather than 4 + 3.
    draws.clear();
    ParticleEffect::GatherDraws(engine, ParticleEffect::kLayerHud, draws);
    EXPECT_EQ(draws.size(), 3u);

    // Hiding clears the particles at once, with no engine step between.
    fx->gameObject->SetActive(false);
    EXPECT_TRUE(fx->Particles().empty());
    fx->gameObject->SetActive(true);
    // One step is enough this time, since the component has already started.
    Run(kDt);
    EXPECT_EQ(fx->Particles().size(), 4u);
}

TEST_F(ParticleFixture, TheStockLooksStayWithinTheirSettingsAndReplayFromASeed) {
    const std::vector<ParticleSettings> looks = {
        ParticlePresets::Coins(), ParticlePresets::Smoke(), ParticlePresets::Sparks(),
        ParticlePresets::Confetti(), ParticlePresets::Scaled(ParticlePresets::Coins(), 100.0f)};
    for (const ParticleSettings& look : looks) {
        eng::Engine a;
        eng::Engine b;
        // Equal seeds in two separate engines make the runs comparable draw by draw. The fixture's
        // own engine takes no part.
        a.effectsRandom.Seed(7);
        b.effectsRandom.Seed(7);
        auto* fa = a.CreateGameObject("a")->AddComponent<ParticleEffect>(look);
        auto* fb = b.CreateGameObject("b")->AddComponent<ParticleEffect>(look);
        fa->Play();
        fb->Play();
        // Checked before any step, so only the burst exists and positions are still birth places,
        // which the radius must bound.
        ASSERT_EQ(static_cast<int>(fa->Particles().size()), look.burstCount);
        for (const auto& p : fa->Particles()) {
            float speed = glm::length(p.velocity);
            EXPECT_GE(speed, look.speedMin - 1e-3f);
            EXPECT_LE(speed, look.speedMax + 1e-3f);
            EXPECT_LE(glm::length(p.position), look.radius + 1e-3f);
            EXPECT_GE(p.lifetime, look.lifetimeMin);
            EXPECT_LE(p.lifetime, look.lifetimeMax);
        }
        for (int i = 0; i < 30; ++i) {
            a.Step(kDt);
            b.Step(kDt);
        }
        std::vector<ParticleDraw> da;
        std::vector<ParticleDraw> db;
        fa->AppendDraws(da);
        fb->AppendDraws(db);
        ASSERT_EQ(da.size(), db.size());
        // Compared exactly, without tolerance, because the same seed and the same steps must
        // repeat the same arithmetic.
        for (size_t i = 0; i < da.size(); ++i) {
            EXPECT_EQ(da[i].position, db[i].position);
            EXPECT_EQ(da[i].colour, db[i].colour);
        }
        // Five more seconds, 5.5 in all, by which time each of these looks must have finished
        // without a Stop.
        for (int i = 0; i < 300; ++i) {
            a.Step(kDt);
        }
        EXPECT_FALSE(fa->IsAlive());
    }
}

TEST_F(ParticleFixture, TheTrailStreamsUntilStopped) {
    ParticleEffect* fx = Make(ParticlePresets::Trail());
    fx->Play();
    Run(3.0f);
    EXPECT_TRUE(fx->IsEmitting());
    EXPECT_NEAR(static_cast<int>(fx->Particles().size()), 12, 2);  // 30/s living ~0.4 s
    fx->Stop();
    // Longer than a trail particle's life of about 0.4 s, so the last ones born before Stop are
    // gone too.
    Run(0.5f);
    EXPECT_FALSE(fx->IsAlive());
}

}  // namespace
