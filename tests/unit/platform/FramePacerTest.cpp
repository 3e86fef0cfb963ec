#include "engine/core/Engine.hpp"
#include "engine/platform/FramePacer.hpp"

#include <gtest/gtest.h>

namespace {

using eng::FramePacer;
using Saver = eng::FramePolicy::Saver;

// Shows frames every `interval` seconds from `from` for `seconds`; returns the time reached.
double ShowFor(FramePacer& pacer, eng::Engine& engine, double from, double seconds,
               double interval) {
    double t = from;
    for (; t < from + seconds; t += interval) {
        pacer.Shown(engine, t);
    }
    return t;
}

TEST(FramePacerTest, ShowsTheTargetRateThirtyWithTheSaverAndFifteenAtRest) {
    eng::Engine engine;
    FramePacer pacer;
    EXPECT_EQ(pacer.Rate(engine, 0.0), 60);
    engine.framePolicy.saver = Saver::On;
    EXPECT_EQ(pacer.Rate(engine, 1.0), 30);
    engine.framePolicy.saver = Saver::Automatic;
    EXPECT_EQ(pacer.Rate(engine, 2.0), 60);
    // No input for a while: at rest; a touch ends it at once.
    EXPECT_EQ(pacer.Rate(engine, FramePacer::kRestAfterSeconds - 0.1), 60);
    EXPECT_EQ(pacer.Rate(engine, FramePacer::kRestAfterSeconds + 0.1), 15);
    EXPECT_TRUE(pacer.AtRest());
    engine.input.FingerDown(0, {10.0f, 10.0f});
    EXPECT_EQ(pacer.Rate(engine, FramePacer::kRestAfterSeconds + 0.2), 60);
    EXPECT_FALSE(pacer.AtRest());
}

// Driven by a 60 Hz display, every second beat is due at 30 a second and every fourth at rest.
TEST(FramePacerTest, LetsThroughTheBeatsOfItsRate) {
    eng::Engine engine;
    engine.framePolicy.saver = Saver::On;
    FramePacer pacer;
    int due = 0;
    for (int beat = 0; beat < 60; ++beat) {
        const double t = beat / 60.0;
        if (pacer.Due(engine, t)) {
            pacer.Shown(engine, t);
            ++due;
        }
    }
    EXPECT_EQ(due, 30);
    due = 0;
    const double rest = FramePacer::kRestAfterSeconds + 1.0;
    for (int beat = 0; beat < 60; ++beat) {
        const double t = rest + beat / 60.0;
        if (pacer.Due(engine, t)) {
            pacer.Shown(engine, t);
            ++due;
        }
    }
    EXPECT_EQ(due, 15);
}

// Frames at the full rate that run past 1/50 s make the device slow, which the automatic saver
// takes and a player's "off" overrides; quick frames (and the slow first ones) do not.
TEST(FramePacerTest, TakesTheSaverWhenTheDeviceCannotHoldSixty) {
    {
        eng::Engine engine;
        FramePacer pacer;
        ShowFor(pacer, engine, 0.0, 10.0, 1.0 / 60.0);
        EXPECT_FALSE(engine.framePolicy.slowDevice) << "quick frames";
    }
    {
        eng::Engine engine;
        FramePacer pacer;
        // The first two seconds run long (start-up), then frames hold 60.
        double t = ShowFor(pacer, engine, 0.0, 2.0, 1.0 / 40.0);
        ShowFor(pacer, engine, t, 10.0, 1.0 / 60.0);
        EXPECT_FALSE(engine.framePolicy.slowDevice) << "only the start was slow";
    }
    {
        eng::Engine engine;
        FramePacer pacer;
        ShowFor(pacer, engine, 0.0, 10.0, 1.0 / 40.0);
        EXPECT_TRUE(engine.framePolicy.slowDevice);
        EXPECT_TRUE(engine.framePolicy.SaverOn());
        EXPECT_EQ(pacer.Rate(engine, 10.0), 30);
        engine.framePolicy.saver = Saver::Off;
        EXPECT_EQ(pacer.Rate(engine, 10.0), 60);
    }
}

}  // namespace
