/*
 * Pins down the frame in which a tween ends, under delays, time scales, pauses, hidden looks and
 * changes made midway. The tests count frames of 1/60 s, note the frame number in a completion
 * callback and compare it with a computed one, or with that of a reference running alongside. They
 * step further than needed, so that a late ending is reported as a wrong frame instead of a
 * missing one.
 */
#include "TweenTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using eng::Engine;
using tweentest::kStep;
using tweentest::Steps;

// Notes the frame of a plain wait's end, to compare tweens with.
class SecondsWaiter : public eng::Component {
public:
    float seconds = 0.0f;
    // Stays -1 until the wait is over, which tells a wait that never ended from one that did.
    long long resumedAt = -1;
    eng::Routine CoWait() {
        co_await eng::WaitForSeconds{seconds};
        resumedAt = GetTime().frameCount;
    }
};

// One row of the timing table, with times in seconds. The expected count is (delay + duration) *
// 60 divided by the tween's scale and, unless unscaled is set, by the global scale too.
struct EndCase {
    std::string name;
    float duration;
    float delay;
    float tweenScale;
    float globalScale;
    bool unscaled;
    long long frames;  // after the frame the tween was made in
};

TEST(TweenTiming, EndsOnTheExpectedFrameAtAFixedStep) {
    // For example 3 s at 1.5 * 2 takes 1 s, or 60 frames, and 1 s unscaled at its own scale 2
    // takes 30. The 0.3 s row guards against rounding: neither 0.3 nor 1/60 is exact in binary,
    // yet the end must not slip to frame 19.
    const EndCase cases[] = {
        {"one second", 1.0f, 0.0f, 1.0f, 1.0f, false, 60},
        {"half a second", 0.5f, 0.0f, 1.0f, 1.0f, false, 30},
        {"0.3 s", 0.3f, 0.0f, 1.0f, 1.0f, false, 18},
        {"zero length ends on its first frame", 0.0f, 0.0f, 1.0f, 1.0f, false, 1},
        {"delay adds up", 2.0f, 4.0f, 1.0f, 1.0f, false, 360},
        {"own time scale 2", 2.0f, 0.0f, 2.0f, 1.0f, false, 60},
        {"own time scale 0.5", 1.0f, 0.0f, 0.5f, 1.0f, false, 120},
        {"global time scale 2", 1.0f, 0.0f, 1.0f, 2.0f, false, 30},
        {"both scales multiply", 3.0f, 0.0f, 1.5f, 2.0f, false, 60},
        {"unscaled ignores the global scale", 1.0f, 0.0f, 1.0f, 0.5f, true, 60},
        {"unscaled keeps its own scale", 1.0f, 0.0f, 2.0f, 0.5f, true, 30},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.time.timeScale = c.globalScale;
        auto* object = engine.CreateGameObject("box");
        // Moves the frame counter off zero, so the end is measured from the tween's making and not
        // from the engine's start.
        Steps(engine, 3);
        const long long made = engine.time.frameCount;
        long long completedAt = -1;
        auto tween = engine.tweens.LocalMove(object->transform, {10.0f, 0.0f, 0.0f}, c.duration);
        tween->SetDelay(c.delay)
            .SetTimeScale(c.tweenScale)
            .SetUnscaledTime(c.unscaled)
            .OnComplete([&] { completedAt = engine.time.frameCount; });
        Steps(engine, static_cast<int>(c.frames) + 10);
        EXPECT_EQ(completedAt, made + c.frames);
        EXPECT_TRUE(tween->IsComplete());
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(object->transform.localPosition.x, 10.0f);  // exactly on the end value
    }
}

TEST(TweenTiming, ALooksOnlyTweenUnseenWritesNothingBetweenItsEndsYetKeepsItsTime) {
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        Engine engine;
        engine.presenting = false;
        auto* object = engine.CreateGameObject("truck");
        auto* twin = engine.CreateGameObject("twin");
        long long completedAt = -1;
        long long twinCompletedAt = -1;
        engine.tweens.LocalMove(object->transform, {10.0f, 0.0f, 0.0f}, 1.0f)
            ->SetDelay(delay)
            .SetEase(eng::Ease::Linear)
            .SetLooksOnly()
            .OnComplete([&] { completedAt = engine.time.frameCount; });
        // The twin differs only in not being marked as looks only, which makes it the reference
        // for position and end frame.
        engine.tweens.LocalMove(twin->transform, {10.0f, 0.0f, 0.0f}, 1.0f)
            ->SetDelay(delay)
            .SetEase(eng::Ease::Linear)
            .OnComplete([&] { twinCompletedAt = engine.time.frameCount; });
        // The delay is 0 or 30 frames, and the extra step is the first one of the move itself.
        Steps(engine, static_cast<int>(delay * 60.0f) + 1);  // its first frame writes
        const float begun = object->transform.localPosition.x;
        Steps(engine, 20);
        EXPECT_EQ(object->transform.localPosition.x, begun);  // and nothing since
        EXPECT_GT(twin->transform.localPosition.x, begun);
        engine.presenting = true;
        Steps(engine, 1);  // the first shown frame writes where it is by now
        // Exact equality works because the hidden tween kept counting time, so both work out the
        // position from the same elapsed time.
        EXPECT_EQ(object->transform.localPosition, twin->transform.localPosition);
        engine.presenting = false;
        // Hidden again for the rest, so the final value has to be written even though nothing is
        // shown.
        Steps(engine, 60);
        EXPECT_EQ(completedAt, twinCompletedAt);
        EXPECT_EQ(object->transform.localPosition.x, 10.0f);  // it ends on its end value
    }
}

TEST(TweenTiming, EndsOnTheSameFrameAsAWaitOfTheSameLength) {
    // Made in an update, in a late callback or between frames: the tween and the wait agree.
    for (float seconds : {0.25f, 1.0f, 2.0f, 16.0f}) {
        SCOPED_TRACE(seconds);
        Engine engine;
        // With this scale a step is not a neat fraction of the lengths: 1 s takes about 46.2
        // frames, and the wait and the tween must round it the same way.
        engine.time.timeScale = 1.3f;
        auto* object = engine.CreateGameObject("o");
        auto* waiter = object->AddComponent<SecondsWaiter>();
        waiter->seconds = seconds;
        Steps(engine, 2);
        long long completedAt = -1;
        waiter->StartCoroutine(waiter->CoWait());
        engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, seconds)->OnComplete([&] {
            completedAt = engine.time.frameCount;
        });
        Steps(engine, static_cast<int>(seconds * 60.0f) + 5);
        // Without this, two endings that never happened would both be -1 and compare as equal.
        ASSERT_GT(waiter->resumedAt, 0);
        EXPECT_EQ(completedAt, waiter->resumedAt);
    }
}

TEST(TweenTiming, TimeScaleChangeMidwayShrinksOnlyTheRest) {
    Engine engine;
    float value = 0.0f;
    long long completedAt = -1;
    auto tween =
        engine.tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 2.0f, 2.0f);
    tween->SetEase(eng::Ease::Linear).OnComplete([&] { completedAt = engine.time.frameCount; });
    Steps(engine, 60);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    // Half of the 2 s is left. At double speed that takes 30 frames instead of 60, which puts the
    // end at 60 + 30 = 90; the time already spent is not rescaled.
    tween->SetTimeScale(2.0f);
    engine.Step(kStep);
    EXPECT_NEAR(value, 1.0f + 2.0f * kStep, 1e-5f);  // goes on from where it was
    Steps(engine, 40);
    EXPECT_EQ(completedAt, 90);  // the second nominal second took half a second
}

TEST(TweenTiming, TimeScaleTweenRampsAnotherTween) {
    Engine engine;
    float value = 0.0f;
    long long completedAt = -1;
    auto walk =
        engine.tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 2.0f);
    walk->SetEase(eng::Ease::Linear).OnComplete([&] { completedAt = engine.time.frameCount; });
    // The value driven here is the walk's own time scale, from 1 to 2 over six frames.
    auto ramp = engine.tweens.TimeScale(walk, 2.0f, 0.1f);
    ramp->SetEase(eng::Ease::Linear);
    Steps(engine, 200);
    // The walk advances with the scale the ramp left the frame before: 1, 7/6, ... 11/6 over the
    // ramp's six frames (8.5 nominal frames), then 2: the other 111.5 take 56 frames.
    EXPECT_EQ(completedAt, 62);
    // The scale stays where the ramp left it, even after the ramp is over.
    EXPECT_FLOAT_EQ(walk->TimeScale(), 2.0f);
    EXPECT_TRUE(ramp->IsComplete());
}

TEST(TweenTiming, NewTimeScaleChangeReplacesTheRunningOneAndEndsWithItsTarget) {
    Engine engine;
    auto walk = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f);
    auto first = engine.tweens.TimeScale(walk, 3.0f, 1.0f);
    engine.Step(kStep);
    auto second = engine.tweens.TimeScale(walk, 0.5f, 0.1f);
    // There is no step in between, so making the second change must end the first at once;
    // otherwise both would write the same scale.
    EXPECT_FALSE(first->IsActive());
    // The change takes 6 frames; the walk lasts 10 s and is still running afterwards.
    Steps(engine, 10);
    EXPECT_FLOAT_EQ(walk->TimeScale(), 0.5f);

    auto third = engine.tweens.TimeScale(walk, 4.0f, 1.0f);
    engine.Step(kStep);
    walk->Kill();
    // The change ends together with the tween it drives, again without waiting for a step.
    EXPECT_FALSE(third->IsActive());
    engine.Step(kStep);
    // Ended early is not the same as complete.
    EXPECT_FALSE(third->IsComplete());
    // The count is read after a step, once the ended tweens have left the manager's list.
    EXPECT_EQ(engine.tweens.Count(), 0u);
}

TEST(TweenTiming, PausedTweenHoldsItsPlace) {
    Engine engine;
    float value = 0.0f;
    auto tween =
        engine.tweens.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    tween->SetEase(eng::Ease::Linear);
    Steps(engine, 30);
    tween->Pause();
    // A paused tween is not playing but still active, so it can be resumed.
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(tween->IsActive());
    // Longer than the 30 frames that were left; if paused time counted, the value would have
    // reached 1.
    Steps(engine, 100);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    tween->Play();
    // Exactly the missing half second, so nothing was lost or gained during the pause.
    Steps(engine, 30);
    EXPECT_TRUE(tween->IsComplete());
}

}  // namespace
