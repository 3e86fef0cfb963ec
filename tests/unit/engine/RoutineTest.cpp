/*
 * Checks in which frame, and in what order, waiting coroutines go on, and that ended ones give up
 * what they hold. Components define the coroutines, StartCoroutine runs each up to its first wait,
 * and engine steps of fixed length then resume them. The coroutines note the frame count after a
 * wait, so a test can compare exact frames rather than elapsed time. Later tests let one routine
 * change flags, kill tweens or stop another in mid-pass, to fix what the others see in that same
 * frame.
 */
#include "engine/core/Engine.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::Engine;

// With this step and a time scale of 1, a wait of s seconds lasts s × 60 frames, from which the
// expected frame numbers follow.
constexpr float kStep = 1.0f / 60.0f;

// Counts frames until each step of a routine runs.
class Waiter : public eng::Component {
public:
    // One entry for the start and one after each wait, so its size tells how far the routine has
    // got.
    std::vector<long long> marks;
    bool flag = false;

    // Goes through a timed wait, a condition, a single frame and a nested routine in turn, leaving
    // five marks when it runs to its end.
    eng::Routine CoWaitSteps() {
        marks.push_back(GetTime().frameCount);
        co_await eng::WaitForSeconds{2.0f};
        marks.push_back(GetTime().frameCount);
        co_await eng::WaitUntil{[this] { return flag; }};
        marks.push_back(GetTime().frameCount);
        co_await eng::NextFrame{};
        marks.push_back(GetTime().frameCount);
        co_await CoChild();
        marks.push_back(GetTime().frameCount);
    }
    eng::Routine CoChild() { co_await eng::WaitForSeconds{0.5f}; }
};

TEST(Routine, WaitsEndOnTheExpectedFrames) {
    Engine engine;
    auto* w = engine.CreateGameObject("w")->AddComponent<Waiter>();
    engine.Step(kStep);  // frame 1
    w->StartCoroutine(w->CoWaitSteps());
    ASSERT_EQ(w->marks.size(), 1u);  // ran at once up to its first wait
    // Ten steps more than the timed wait needs, so the routine is now held by the condition alone
    // and must have added only one mark.
    for (int i = 0; i < 130; ++i) {
        engine.Step(kStep);
    }
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[1], 1 + 120);  // 2 s at 60 frames per second
    // Set after frame 131, so the check in frame 132 is the first to see it; NextFrame then ends
    // in 133, where the child routine starts.
    w->flag = true;
    engine.Step(kStep);
    engine.Step(kStep);
    for (int i = 0; i < 40; ++i) {
        engine.Step(kStep);
    }
    ASSERT_EQ(w->marks.size(), 5u);
    EXPECT_EQ(w->marks[2], 132);
    EXPECT_EQ(w->marks[3], 133);
    EXPECT_EQ(w->marks[4], 133 + 30 + 1);  // the child's 0.5 s, then the parent's next check
}

// A game second takes 60 frames divided by the time scale: 30 at scale 2 and 120 at scale 0.5.
TEST(Routine, GameSecondsFollowTheTimeScale) {
    struct Case {
        float scale;
        long long expectedFrame;
    };
    for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        Engine engine;
        engine.time.timeScale = c.scale;
        auto* w = engine.CreateGameObject("w")->AddComponent<Waiter>();
        struct Once : eng::Component {
            // Stays -1 if the wait never ends, which matches no expected frame.
            long long doneAt = -1;
            eng::Routine Co() {
                co_await eng::WaitForSeconds{1.0f};
                doneAt = GetTime().frameCount;
            }
        };
        auto* once = w->gameObject->AddComponent<Once>();
        once->StartCoroutine(once->Co());
        // Runs past the slowest case, which needs 120 frames.
        for (int i = 0; i < 200; ++i) {
            engine.Step(kStep);
        }
        EXPECT_EQ(once->doneAt, c.expectedFrame) << "time scale " << c.scale;
    }
}

TEST(Routine, DestroyingOrDeactivatingTheOwnerStopsItsRoutines) {
    Engine engine;
    auto alive = std::make_shared<int>(0);
    struct Holder : eng::Component {
        int resumed = 0;
        // The token is taken by value, so the coroutine frame owns a reference for as long as it
        // exists. The loop never ends by itself; only stopping the routine can release it.
        eng::Routine Co(std::shared_ptr<int> token) {
            for (;;) {
                co_await eng::NextFrame{};
                ++resumed;
                ++*token;
            }
        }
    };
    auto* a = engine.CreateGameObject("a")->AddComponent<Holder>();
    auto* b = engine.CreateGameObject("b")->AddComponent<Holder>();
    a->StartCoroutine(a->Co(alive));
    b->StartCoroutine(b->Co(alive));
    engine.Step(kStep);
    // Each of the two routines has gone on once.
    EXPECT_EQ(*alive, 2);
    engine.Destroy(a->gameObject);
    b->gameObject->SetActive(false);
    engine.Step(kStep);
    engine.Step(kStep);
    // Zero shows that deactivating the owner drops its routine for good instead of pausing it.
    EXPECT_EQ(engine.routines.Count(), 0u);
    // The coroutine frames were freed: only our own reference to the token is left.
    EXPECT_EQ(alive.use_count(), 1);
}

// Notes which routine went on in which frame, in the order they went on.
class Journal : public eng::Component {
public:
    // Comparable so that whole lists can be checked at once; GoogleTest finds PrintTo and uses it
    // to show readable marks on failure.
    struct Mark {
        std::string name;
        long long frame;
        bool operator==(const Mark&) const = default;
        friend void PrintTo(const Mark& m, std::ostream* os) { *os << m.name << " @" << m.frame; }
    };
    std::vector<Mark> marks;
    bool flag = false;
    bool lateFlag = false;
    std::shared_ptr<eng::Tween> earlyTween;
    std::shared_ptr<eng::Tween> lateTween;
    // Read by CoActor only when its wait ends, so it may be filled in after the actor has started.
    eng::RoutineId doomed = 0;

    void Note(const char* name) { marks.push_back({name, GetTime().frameCount}); }
    eng::Routine CoSeconds(const char* name, float seconds) {
        co_await eng::WaitForSeconds{seconds};
        Note(name);
    }
    eng::Routine CoRealSeconds(const char* name, float seconds) {
        co_await eng::WaitForSecondsRealtime{seconds};
        Note(name);
    }
    // Takes a pointer so that each check sees the flag's current value; a bool passed by value
    // would stay as it was at the start.
    eng::Routine CoUntil(const char* name, const bool* which) {
        co_await eng::WaitUntil{[which] { return *which; }};
        Note(name);
    }
    // The frame holds its own reference to the tween while it waits. The name is kept as a bare
    // pointer, so it must outlive the routine, as the string literals used here do.
    eng::Routine CoTween(const char* name, std::shared_ptr<eng::Tween> tween) {
        co_await eng::WaitForTween{tween};
        Note(name);
    }
    // Ends its wait, then acts on the routines around it in the same pass.
    eng::Routine CoActor() {
        co_await eng::WaitForSeconds{0.5f};
        Note("actor");
        flag = true;
        lateFlag = true;
        // Both tweens are dereferenced, so a test has to create them before the actor's wait ends,
        // even if nothing waits for one of them.
        earlyTween->Kill();
        lateTween->Kill();
        StopCoroutine(doomed);
    }
};

TEST(Routine, RoutinesDueTogetherGoOnInTheOrderTheyStarted) {
    Engine engine;
    auto* j = engine.CreateGameObject("j")->AddComponent<Journal>();
    j->flag = true;
    j->StartCoroutine(j->CoSeconds("long", 1.0f));
    // 0.99 s is 59.4 frames, so the first frame at or past it is 60, the same as for the full
    // second.
    j->StartCoroutine(j->CoSeconds("short", 0.99f));  // ends sooner, in the same frame
    j->StartCoroutine(j->CoRealSeconds("real", 1.0f));
    // The flag is already true, yet the routine goes on only in frame 1, when the first pass
    // checks it.
    j->StartCoroutine(j->CoUntil("condition", &j->flag));
    j->StartCoroutine(j->CoSeconds("zero", 0.0f));  // never in the frame its wait began
    for (int i = 0; i < 70; ++i) {
        engine.Step(kStep);
    }
    // Within a frame the order is that of the StartCoroutine calls: long comes before short
    // although its wait ends later.
    const std::vector<Journal::Mark> expected = {
        {"condition", 1}, {"zero", 1}, {"long", 60}, {"short", 60}, {"real", 60}};
    EXPECT_EQ(j->marks, expected);
}

TEST(Routine, WhatAnEarlierRoutineDoesInAPassReachesTheLaterOnesInThatPass) {
    Engine engine;
    auto* j = engine.CreateGameObject("j")->AddComponent<Journal>();
    // The getter is constant and the setter discards its value, as the tweens exist only to be
    // killed. They are created before the CoTween calls, which copy the pointers.
    j->earlyTween = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 100.0f);
    j->lateTween = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 100.0f);
    // Before the actor: a condition it makes true waits for the next frame's check, while a
    // tween it kills wakes its waiter after the tweens' pass of the same frame.
    j->StartCoroutine(j->CoUntil("early condition", &j->flag));
    j->StartCoroutine(j->CoTween("early tween", j->earlyTween));
    j->StartCoroutine(j->CoActor());
    // After the actor: each sees what it did at its turn.
    j->StartCoroutine(j->CoUntil("late condition", &j->lateFlag));
    // Due in frame 30 like the actor, but its turn comes later, so the actor stops it first and it
    // leaves no mark.
    j->doomed = j->StartCoroutine(j->CoSeconds("stopped", 0.5f));
    j->StartCoroutine(j->CoTween("late tween", j->lateTween));
    for (int i = 0; i < 40; ++i) {
        engine.Step(kStep);
    }
    // The early condition had its check in frame 30 before the actor set the flag, hence 31. The
    // early tween's waiter still makes frame 30, but after the routines that had their turn in the
    // pass.
    const std::vector<Journal::Mark> expected = {{"actor", 30},
                                                 {"late condition", 30},
                                                 {"late tween", 30},
                                                 {"early tween", 30},
                                                 {"early condition", 31}};
    EXPECT_EQ(j->marks, expected);
    EXPECT_EQ(engine.routines.Count(), 0u);
}

TEST(Routine, AWaitThatBeganThisFrameAndEndsLaterInThePassGoesOnInTheNextFrame) {
    Engine engine;
    auto* j = engine.CreateGameObject("j")->AddComponent<Journal>();
    // Starts a routine from an update: it begins waiting for the tween before the routines run.
    struct Starter : eng::Component {
        Journal* journal = nullptr;
        void Update() override {
            // Frame 30 is also when the actor's 0.5 s wait ends, so the new wait and the kill fall
            // in the same frame.
            if (GetTime().frameCount == 30) {
                journal->StartCoroutine(journal->CoTween("fresh waiter", journal->lateTween));
            }
        }
    };
    j->gameObject->AddComponent<Starter>()->journal = j;
    j->earlyTween = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 100.0f);
    j->lateTween = engine.tweens.To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 100.0f);
    j->StartCoroutine(j->CoActor());  // kills the tween in frame 30, before the waiter's turn
    for (int i = 0; i < 40; ++i) {
        engine.Step(kStep);
    }
    // The late tween waiter of the previous test went on in frame 30 after the same kill; this one
    // began waiting in that frame and so has to sit it out.
    const std::vector<Journal::Mark> expected = {{"actor", 30}, {"fresh waiter", 31}};
    EXPECT_EQ(j->marks, expected);
}

TEST(Routine, WaitConditionsReleaseTheirCapturesOnce) {
    Engine engine;
    struct Conditions : eng::Component {
        long long untilAt = -1;
        long long whileAt = -1;
        // The routine's parameter and the condition closures each hold a reference to the token,
        // so its use count shows whether they have been released.
        eng::Routine Co(std::shared_ptr<int> token) {
            // Named: written into the co_await, g++ would destroy these closures twice.
            auto started = [token] { return *token >= 1; };
            co_await eng::WaitUntil{started};
            untilAt = GetTime().frameCount;
            const std::function<bool()> early = [token] { return *token < 2; };
            co_await eng::WaitWhile{early};
            whileAt = GetTime().frameCount;
        }
    };
    auto token = std::make_shared<int>(0);
    auto* c = engine.CreateGameObject("c")->AddComponent<Conditions>();
    c->StartCoroutine(c->Co(token));
    for (int i = 0; i < 5; ++i) {
        engine.Step(kStep);
    }
    *token = 1;
    // The frame count is 5 before this step, so the first condition holds in frame 6. In frame 7
    // the token is still below 2 and the second wait goes on; raising it to 2 ends that wait in
    // frame 8.
    engine.Step(kStep);
    EXPECT_EQ(c->untilAt, 6);
    engine.Step(kStep);
    *token = 2;
    engine.Step(kStep);
    EXPECT_EQ(c->whileAt, 8);
    // A copy left behind would give a higher count, and one released twice a lower one.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Routine, DelayedCallsByName) {
    Engine engine;
    auto* c = engine.CreateGameObject("c")->AddComponent<eng::Component>();
    int calls = 0;
    // One second is 60 steps, so the call is still pending after 59 and comes with the next.
    c->Invoke("Ping", 1.0f, [&] { ++calls; });
    // Adds 100 so that a cancelled call that ran anyway can't be mistaken for Ping.
    c->Invoke("Cancelled", 0.5f, [&] { calls += 100; });
    EXPECT_TRUE(c->IsInvoking("Ping"));
    c->CancelInvoke("Cancelled");
    for (int i = 0; i < 59; ++i) {
        engine.Step(kStep);
    }
    EXPECT_EQ(calls, 0);
    engine.Step(kStep);
    EXPECT_EQ(calls, 1);
    // The call happens once, and its name is no longer pending afterwards.
    EXPECT_FALSE(c->IsInvoking("Ping"));
}

}  // namespace
