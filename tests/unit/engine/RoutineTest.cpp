#include "engine/core/Engine.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using eng::Engine;

constexpr float kStep = 1.0f / 60.0f;

// Counts frames until each step of a routine runs.
class Waiter : public eng::Component {
public:
    std::vector<long long> marks;
    bool flag = false;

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
    for (int i = 0; i < 130; ++i) {
        engine.Step(kStep);
    }
    ASSERT_EQ(w->marks.size(), 2u);
    EXPECT_EQ(w->marks[1], 1 + 120);  // 2 s at 60 frames per second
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
            long long doneAt = -1;
            eng::Routine Co() {
                co_await eng::WaitForSeconds{1.0f};
                doneAt = GetTime().frameCount;
            }
        };
        auto* once = w->gameObject->AddComponent<Once>();
        once->StartCoroutine(once->Co());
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
    EXPECT_EQ(*alive, 2);
    engine.Destroy(a->gameObject);
    b->gameObject->SetActive(false);
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_EQ(engine.routines.Count(), 0u);
    // The coroutine frames were freed: only our own reference to the token is left.
    EXPECT_EQ(alive.use_count(), 1);
}

TEST(Routine, DelayedCallsByName) {
    Engine engine;
    auto* c = engine.CreateGameObject("c")->AddComponent<eng::Component>();
    int calls = 0;
    c->Invoke("Ping", 1.0f, [&] { ++calls; });
    c->Invoke("Cancelled", 0.5f, [&] { calls += 100; });
    EXPECT_TRUE(c->IsInvoking("Ping"));
    c->CancelInvoke("Cancelled");
    for (int i = 0; i < 59; ++i) {
        engine.Step(kStep);
    }
    EXPECT_EQ(calls, 0);
    engine.Step(kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c->IsInvoking("Ping"));
}

}  // namespace
