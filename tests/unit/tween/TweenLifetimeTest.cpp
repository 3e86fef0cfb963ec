#include "TweenTestSupport.hpp"

#include "engine/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Engine;
using tweentest::Awaiter;
using tweentest::kStep;
using tweentest::Steps;

// A component whose update can kill a tween, to kill one before the routines run.
class Killer : public eng::Component {
public:
    std::shared_ptr<eng::Tween> victim;
    long long atFrame = -1;
    void Update() override {
        if (victim && GetTime().frameCount == atFrame) {
            victim->Kill();
        }
    }
};

TEST(TweenLifetime, DestroyedTargetEndsTheTweenSilentlyAndWakesItsWaiters) {
    Engine engine;
    auto* worker = engine.CreateGameObject("worker");
    auto* watcher = engine.CreateGameObject("watcher")->AddComponent<Awaiter>();
    int writes = 0;
    bool completed = false;
    auto walk = engine.tweens.Path(worker->transform, {{10, 0, 0}, {10, 0, 10}}, 2.0f);
    walk->SetLookAhead(0.0f).OnComplete([&] { completed = true; }).OnUpdate([&] { ++writes; });
    auto seq = engine.tweens.CreateSequence();
    seq->Append(engine.tweens.Scale(worker->transform, glm::vec3(3.0f), 1.0f)).AppendCallback([&] {
        worker->transform.localScale = glm::vec3(9.0f);
    });  // would be a use after free
    watcher->tween = walk;
    watcher->StartCoroutine(watcher->CoWait());
    auto* pausedWatcher = engine.CreateGameObject("paused watcher")->AddComponent<Awaiter>();
    pausedWatcher->tween = engine.tweens.LocalMoveX(worker->transform, 4.0f, 1.0f);
    pausedWatcher->tween->Pause();  // a paused tween still dies with its target
    pausedWatcher->StartCoroutine(pausedWatcher->CoWait());
    Steps(engine, 30);
    engine.Destroy(worker);
    EXPECT_TRUE(walk->IsActive());
    engine.Step(kStep);  // frame 31: still written, then the object goes at the end of the frame
    const int writesBefore = writes;
    EXPECT_FALSE(walk->IsActive());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(watcher->resumedAt, -1);
    engine.Step(kStep);  // frame 32: the waiter sees the tween gone before tweens even advance
    EXPECT_EQ(watcher->resumedAt, 32);
    EXPECT_EQ(pausedWatcher->resumedAt, 32);
    Steps(engine, 200);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(walk->IsComplete());
    EXPECT_EQ(engine.tweens.Count(), 0u);
}

TEST(TweenLifetime, AwaitingRoutineGoesOnInTheFrameTheTweenEnds) {
    Engine engine;
    auto* object = engine.CreateGameObject("o");
    auto* a = object->AddComponent<Awaiter>();
    auto* b = object->AddComponent<Awaiter>();
    auto* c = object->AddComponent<Awaiter>();
    auto* killer = object->AddComponent<Killer>();
    long long completedAt = -1;
    a->tween = engine.tweens.LocalMoveX(object->transform, 5.0f, 1.0f);
    a->tween->OnComplete([&] { completedAt = engine.time.frameCount; });
    b->tween = engine.tweens.LocalMoveY(object->transform, 5.0f, 1.0f);
    killer->victim = b->tween;
    killer->atFrame = 20;
    c->tween = engine.tweens.LocalMoveZ(object->transform, 5.0f, 0.1f);
    Steps(engine, 1);
    a->StartCoroutine(a->CoWait());
    b->StartCoroutine(b->CoWait());
    Steps(engine, 10);
    c->StartCoroutine(c->CoWait());  // its tween is over: no wait at all
    EXPECT_EQ(c->resumedAt, 11);
    Steps(engine, 60);
    EXPECT_EQ(completedAt, 60);
    EXPECT_EQ(a->resumedAt, 60);
    EXPECT_EQ(b->resumedAt, 20);  // killed in an update, before the routines ran
}

TEST(TweenLifetime, RoutineStoppedWhileWaitingLeavesTheTweenRunning) {
    Engine engine;
    auto* mover = engine.CreateGameObject("mover");
    auto* waiterObject = engine.CreateGameObject("waiter");
    auto* waiter = waiterObject->AddComponent<Awaiter>();
    waiter->tween = engine.tweens.LocalMoveX(mover->transform, 1.0f, 1.0f);
    waiter->StartCoroutine(waiter->CoWait());
    Steps(engine, 10);
    engine.Destroy(waiterObject);  // stops the routine, which held the tween in its wait
    Steps(engine, 60);
    EXPECT_EQ(mover->transform.localPosition.x, 1.0f);
}

TEST(TweenLifetime, KillInsideCallbacks) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    std::vector<std::string> journal;

    // A tween that kills itself from its update: nothing more from it.
    std::shared_ptr<eng::Tween> self;
    self = engine.tweens.LocalMoveX(o->transform, 1.0f, 1.0f);
    self->OnUpdate([&] {
        journal.push_back("self update");
        self->Kill();
    });
    self->OnComplete([&] { journal.push_back("self complete"); });

    // One that completes itself from its update: completes exactly once.
    std::shared_ptr<eng::Tween> finisher = engine.tweens.LocalMoveY(o->transform, 7.0f, 1.0f);
    finisher->OnUpdate([&] { finisher->Kill(true); });
    finisher->OnComplete([&] { journal.push_back("finisher complete"); });

    // A completion that kills a tween further down the list, in the same pass.
    auto early = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.0f);
    auto later = engine.tweens.To<float>(
        [] { return 0.0f; }, [&](float) { journal.push_back("later wrote"); }, 1.0f, 1.0f);
    early->OnComplete([&] {
        journal.push_back("early complete");
        later->Kill();
    });

    // A sequence whose callback kills it: the rest of it never runs.
    auto seq = engine.tweens.CreateSequence();
    seq->AppendCallback([&] { journal.push_back("seq first"); })
        .AppendCallback([&] {
            journal.push_back("seq kill");
            seq->Kill();
        })
        .AppendCallback([&] { journal.push_back("seq never"); })
        .Append(engine.tweens.LocalMoveZ(o->transform, 3.0f, 1.0f));
    seq->OnComplete([&] { journal.push_back("seq complete"); });

    Steps(engine, 100);
    const std::vector<std::string> expected = {"self update", "finisher complete", "early complete",
                                               "seq first", "seq kill"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(o->transform.localPosition.y, 7.0f);
    EXPECT_EQ(o->transform.localPosition.z, 0.0f);
    EXPECT_TRUE(finisher->IsComplete());
    EXPECT_EQ(engine.tweens.Count(), 0u);  // the sequence took its unplayed child with it
}

TEST(TweenLifetime, KillWithCompleteJumpsToTheEnd) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");
    int completions = 0;
    auto move = engine.tweens.LocalMove(o->transform, {4, 5, 6}, 3.0f);
    move->SetDelay(1.0f).OnComplete([&] { ++completions; });
    auto seq = engine.tweens.CreateSequence();
    std::vector<int> order;
    seq->AppendCallback([&] { order.push_back(1); })
        .Append(engine.tweens.ScaleAxis(o->transform, eng::Axis::Y, 2.0f, 1.0f))
        .AppendCallback([&] { order.push_back(2); });
    Steps(engine, 5);
    move->Kill(true);
    seq->Kill(true);
    move->Kill(true);
    EXPECT_EQ(o->transform.localPosition, glm::vec3(4, 5, 6));
    EXPECT_EQ(o->transform.localScale.y, 2.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(move->IsComplete());
    EXPECT_TRUE(seq->IsComplete());
}

TEST(TweenLifetime, KillByObjectStopsItsTweensAndThoseOfItsComponents) {
    Engine engine;
    auto* label = engine.CreateGameObject("label");
    auto* text = label->AddComponent<Awaiter>();  // stands in for a text label component
    auto* other = engine.CreateGameObject("other");
    auto move = engine.tweens.LocalMove(label->transform, {0, 100, 0}, 1.0f);
    auto fade = engine.tweens.To<float>([] { return 1.0f; }, [](float) {}, 0.0f, 1.0f);
    fade->SetTarget(*text);
    auto unrelated = engine.tweens.LocalMove(other->transform, {1, 0, 0}, 1.0f);
    engine.Step(kStep);
    EXPECT_EQ(engine.tweens.Kill(*label), 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_TRUE(unrelated->IsActive());
    engine.tweens.KillAll();
    EXPECT_EQ(engine.tweens.Count(), 0u);
}

TEST(TweenLifetime, HandlesOutliveTheManagersListAndTheManager) {
    std::shared_ptr<eng::Tween> finished;
    std::shared_ptr<eng::Tween> running;
    bool called = false;
    {
        Engine engine;
        auto* o = engine.CreateGameObject("o");
        finished = engine.tweens.LocalMoveX(o->transform, 1.0f, 0.1f);
        running = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 10.0f);
        running->OnComplete([&] { called = true; });
        Steps(engine, 20);
        EXPECT_EQ(engine.tweens.Count(), 1u);
        EXPECT_TRUE(finished->IsComplete());
    }
    // The engine is gone; the handles still answer and a late kill reaches nothing.
    EXPECT_FALSE(finished->IsActive());
    EXPECT_FALSE(running->IsActive());
    running->Kill(true);
    EXPECT_FALSE(called);
}

}  // namespace
