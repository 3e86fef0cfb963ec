/*
 * Checks that a sequence plays its child tweens, pauses and callbacks from one shared timeline,
 * whatever the frame length. Each test builds the sequence with chained calls, steps the engine
 * and compares journals, positions or completion with times worked out by hand. Building has to be
 * finished before the first step, since a started sequence throws on further changes. Children are
 * handed over before they have run and from then on follow the sequence's time.
 */
#include "TweenTestSupport.hpp"

#include "engine/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::Engine;
using tweentest::kStep;
using tweentest::Steps;

// What happened, and in which frame.
using Journal = std::vector<std::pair<std::string, long long>>;

TEST(Sequence, CallbacksInsertsAndChildrenRunInTimelineOrder) {
    Engine engine;
    auto* glass = engine.CreateGameObject("glass");
    Journal journal;
    // Makes a callback that logs its name with the frame in which it runs. The name is captured by
    // value because the parameter is gone by then; the journal and engine are captured by
    // reference and must outlive the tweens' steps.
    auto note = [&](std::string what) {
        return [&journal, &engine, what] { journal.emplace_back(what, engine.time.frameCount); };
    };
    auto seq = engine.tweens.CreateSequence();
    auto first = engine.tweens.LocalMove(glass->transform, {10, 0, 0}, 1.0f);
    first->SetEase(eng::Ease::Linear).OnComplete(note("first done"));
    auto second = engine.tweens.LocalMove(glass->transform, {10, 10, 0}, 1.0f);
    second->SetEase(eng::Ease::Linear).OnComplete(note("second done"));
    auto grow = engine.tweens.Scale(glass->transform, {2, 2, 2}, 0.5f);
    grow->OnComplete(note("grow done"));
    // The first move fills 0 to 1 s, the interval lasts to 1.5 and the second move to 2.5. Join
    // starts the growth together with the second move, so it spans 1.5 to 2.0.
    seq->AppendCallback(note("start"))
        .Append(first)
        .AppendCallback(note("after first"))
        .AppendInterval(0.5f)
        .Append(second)
        .Join(grow)
        .InsertCallback(0.25f, note("inserted at 0.25"))
        .InsertCallback(3.0f, note("inserted at 3"));
    seq->OnComplete(note("sequence done"));
    // The last tween ends at 2.5 s, but the callback inserted at 3 stretches the timeline to its
    // own time.
    EXPECT_FLOAT_EQ(seq->Duration(), 3.0f);

    Steps(engine, 90);  // 1.5 s: the interval is over, the second move has not begun
    EXPECT_EQ(glass->transform.localPosition.x, 10.0f);
    EXPECT_NEAR(glass->transform.localPosition.y, 0.0f, 1e-4f);
    Steps(engine, 30);  // 2.0 s: the second move started from where the first one stopped
    EXPECT_NEAR(glass->transform.localPosition.y, 5.0f, 1e-4f);
    EXPECT_EQ(glass->transform.localPosition.x, 10.0f);
    Steps(engine, 100);

    // Frames are timeline seconds times 60, and a callback at time 0 runs in frame 1. Entries in
    // one frame have a fixed order too: a child's completion comes before the callback appended
    // after it, and the sequence's own completion comes last.
    const Journal expected = {
        {"start", 1},           {"inserted at 0.25", 15}, {"first done", 60},
        {"after first", 60},    {"grow done", 120},       {"second done", 150},
        {"inserted at 3", 180}, {"sequence done", 180},
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(glass->transform.localScale, glm::vec3(2, 2, 2));
}

TEST(Sequence, OneLongFrameStillVisitsEveryStepInOrder) {
    Engine engine;
    auto* box = engine.CreateGameObject("box");
    std::vector<std::string> journal;
    std::vector<float> xAtCallbacks;
    auto seq = engine.tweens.CreateSequence();
    seq->Append(engine.tweens.LocalMoveX(box->transform, 4.0f, 1.0f))
        .AppendCallback([&] {
            journal.push_back("a");
            xAtCallbacks.push_back(box->transform.localPosition.x);
        })
        .Append(engine.tweens.LocalMoveX(box->transform, 8.0f, 1.0f))
        .InsertCallback(0.5f, [&] { journal.push_back("half"); })
        .AppendCallback([&] {
            journal.push_back("b");
            xAtCallbacks.push_back(box->transform.localPosition.x);
        });
    engine.Step(kStep);
    // One step goes from 1/60 s to beyond the end of the timeline at 2 s.
    engine.Step(5.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"half", "a", "b"}));
    // Each callback sees the move before it finished and the next one not yet written; jumping
    // straight to the final state would record 8 twice.
    EXPECT_EQ(xAtCallbacks, (std::vector<float>{4.0f, 8.0f}));
    EXPECT_TRUE(seq->IsComplete());
}

TEST(Sequence, ChildDelaysAndEasingShapeTheTimeline) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    auto seq = engine.tweens.CreateSequence();
    auto late = engine.tweens.LocalMoveY(o->transform, 1.0f, 1.0f);
    late->SetDelay(0.5f).SetEase(eng::Ease::Linear);
    seq->Append(late).AppendInterval(0.5f);
    // The child's delay takes up room on the timeline: 0.5 + 1 + 0.5.
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
    // This bends the sequence's position on its timeline, while the child keeps its own linear
    // ease within its part.
    seq->SetEase(eng::Ease::InOutSine);
    Steps(engine, 60);  // 1 s is halfway, and in-out sine is at half there too: 0.5 s into the move
    EXPECT_NEAR(o->transform.localPosition.y, 0.5f, 1e-3f);
    Steps(engine, 60);
    EXPECT_TRUE(seq->IsComplete());
    EXPECT_TRUE(late->IsComplete());
}

TEST(Sequence, RefusesChangesOnceStartedAndTweensThatAreNotFresh) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    auto seq = engine.tweens.CreateSequence();
    auto child = engine.tweens.LocalMoveX(o->transform, 1.0f, 1.0f);
    seq->Append(child);
    auto other = engine.tweens.CreateSequence();
    EXPECT_THROW(other->Append(child), std::logic_error);  // already played by seq
    EXPECT_THROW(seq->Append(seq), std::logic_error);
    // std::invalid_argument derives from std::logic_error, so this check is the narrower one and
    // would not accept the error used for the other refusals.
    EXPECT_THROW(seq->Insert(-1.0f, engine.tweens.LocalMoveX(o->transform, 1.0f, 1.0f)),
                 std::invalid_argument);
    auto running = engine.tweens.LocalMoveZ(o->transform, 1.0f, 1.0f);
    // One step is enough to start both the running tween and seq, and neither can be changed back
    // to fresh.
    engine.Step(kStep);
    EXPECT_THROW(other->Append(running), std::logic_error);
    EXPECT_THROW(seq->AppendInterval(1.0f), std::logic_error);
    EXPECT_THROW(seq->AppendCallback([] {}), std::logic_error);
}

TEST(Sequence, ChildrenIgnoreTheirOwnClockAndTheManagerLeavesThemToTheSequence) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    auto child = engine.tweens.LocalMoveX(o->transform, 1.0f, 1.0f);
    child->SetTimeScale(10.0f).SetEase(eng::Ease::Linear);
    auto seq = engine.tweens.CreateSequence();
    seq->AppendInterval(1.0f).Append(child);
    Steps(engine, 90);
    // The interval takes 60 of the 90 frames, so the move is half a second in. With its own scale
    // of 10 it would already be at 1, and if the manager advanced it as well it would have moved
    // during the interval.
    EXPECT_NEAR(o->transform.localPosition.x, 0.5f, 1e-4f);
    Steps(engine, 30);
    EXPECT_TRUE(child->IsComplete());
}

}  // namespace
