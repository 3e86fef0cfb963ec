/*
 * Drives a real engine step by step and compares the order in which hooks fire with a written
 * journal. Components append a label and hook name to a vector owned by the test, so one
 * comparison covers both which hooks ran and in what order. The tests follow an object from
 * creation through activation, updates and delayed destruction to a scene change, and end with
 * parent and child lookups. Most of them turn on whether an effect is immediate or waits for a
 * later point in the frame.
 */
#include "engine/core/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Engine;
using eng::GameObject;

// Records every hook it receives into a shared journal.
class Recorder : public eng::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }

    std::vector<std::string>& journal;
    std::string label;
};

TEST(Lifecycle, SceneComponentsAreAllCreatedBeforeAnyStartsAndStartInExplicitOrder) {
    Engine engine;
    std::vector<std::string> journal;
    // The builder captures the journal by reference and runs inside LoadSceneNow, so the check
    // within it sees the journal while the scene is still being built.
    engine.scenes.Register(1, "yard", [&](Engine& e) {
        auto* a = e.CreateGameObject("a")->AddComponent<Recorder>(journal, "a");
        auto* b = e.CreateGameObject("b")->AddComponent<Recorder>(journal, "b");
        auto* c = e.CreateGameObject("c")->AddComponent<Recorder>(journal, "c");
        // Builders fill fields after AddComponent; Awake must not have run yet.
        EXPECT_TRUE(journal.empty());
        // The order is deliberately unlike the creation order, so that the two can be told apart
        // in the journal.
        a->executionOrder = 30;
        b->executionOrder = 10;
        c->executionOrder = 20;
    });
    engine.LoadSceneNow(1);
    engine.Step(1.0f / 60.0f);
    // Awake and OnEnable run as a pair for each object in creation order a, b, c. Start and Update
    // follow executionOrder 10, 20, 30, which is b, c, a, and all Starts come before the first
    // Update.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                         "c.Awake", "c.OnEnable", "b.Start",  "c.Start",
                                         "a.Start", "b.Update",   "c.Update", "a.Update"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, InactiveObjectsWaitForAwakeUntilActivated) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject* parent = engine.CreateGameObject("parent");
    // The parent is switched off before the child exists, so the child is never active in the
    // hierarchy although its own flag was not touched.
    parent->SetActive(false);
    GameObject* child = engine.CreateGameObject("child", &parent->transform);
    child->AddComponent<Recorder>(journal, "child");
    engine.Step(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    // Both hooks are in the journal before another Step, so SetActive runs them itself on the way
    // down the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(journal.back(), "child.Update");
    parent->SetActive(false);
    // Disabling is immediate too: no Step lies between the call and the hook.
    EXPECT_EQ(journal.back(), "child.OnDisable");
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateJoinAfterThePassAndDestroyIsDeferred) {
    Engine engine;
    std::vector<std::string> journal;
    struct Spawner : eng::Component {
        std::vector<std::string>* journal = nullptr;
        GameObject* spawned = nullptr;
        void Update() override {
            // The guard makes the spawn and the destroy request happen once, even if Update were
            // to run again.
            if (!spawned) {
                spawned = GetEngine().CreateGameObject("late");
                spawned->AddComponent<Recorder>(*journal, "late");
                GetEngine().Destroy(gameObject);
                EXPECT_TRUE(gameObject->IsAlive());  // still there until the end of the frame
            }
        }
    };
    auto* spawner = engine.CreateGameObject("spawner")->AddComponent<Spawner>();
    spawner->journal = &journal;
    // The object is gone after the next Step, so a plain pointer would dangle. The weak reference
    // turns false instead and can still be asked.
    eng::WeakRef<GameObject> spawnerObject(spawner->gameObject);
    engine.Step(0.1f);
    // The newcomer is awake and enabled within the frame that created it, but its Start and first
    // Update wait for the next Step.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    EXPECT_FALSE(spawnerObject);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                                 "late.Update"}));
}

TEST(Lifecycle, DelayedDestroyRunsHooksOnTheWholeTree) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject* root = engine.CreateGameObject("root");
    root->AddComponent<Recorder>(journal, "root");
    engine.CreateGameObject("kid", &root->transform)->AddComponent<Recorder>(journal, "kid");
    engine.Destroy(root, 0.5f);
    // The delay of 0.5 s equals 30 steps of 1/60 s. After 29 steps, about 0.483 s, both objects
    // must still be there, and the 30th removes them.
    for (int i = 0; i < 29; ++i) {
        engine.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(engine.ObjectCount(), 2u);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.ObjectCount(), 0u);
    // Earlier entries are wake-up and update hooks, so only the last four belong to the
    // destruction.
    std::vector<std::string> tail(journal.end() - 4, journal.end());
    // The whole tree is disabled before anything in it is destroyed, and the parent comes before
    // the child in both rounds.
    EXPECT_EQ(tail, (std::vector<std::string>{"root.OnDisable", "kid.OnDisable", "root.OnDestroy",
                                              "kid.OnDestroy"}));
}

TEST(Lifecycle, SceneLoadIsDeferredToTheEndOfTheFrameAndKeepsSurvivors) {
    Engine engine;
    std::vector<std::string> journal;
    struct Loader : eng::Component {
        void Update() override {
            GetEngine().scenes.LoadScene(2);
            // LoadScene only leaves a request. The running scene stays active for the rest of the
            // pass, so components updated later do not find it half replaced.
            EXPECT_EQ(GetEngine().scenes.ActiveSceneIndex(), 1);
        }
    };
    engine.scenes.Register(1, "first", [&](Engine& e) {
        GameObject* keeper = e.CreateGameObject("keeper");
        keeper->DontDestroyOnLoad();
        // The child is not marked itself; it must survive because its parent does.
        e.CreateGameObject("keeperChild", &keeper->transform);
        e.CreateGameObject("doomed")->AddComponent<Recorder>(journal, "doomed");
        e.CreateGameObject("loader")->AddComponent<Loader>();
    });
    engine.scenes.Register(2, "second", [&](Engine& e) {
        e.CreateGameObject("fresh")->AddComponent<Recorder>(journal, "fresh");
    });
    engine.LoadSceneNow(1);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.scenes.ActiveSceneIndex(), 2);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("keeperChild"), nullptr);
    EXPECT_EQ(engine.Find("doomed"), nullptr);
    EXPECT_EQ(engine.Find("loader"), nullptr);
    EXPECT_NE(engine.Find("fresh"), nullptr);
    // The new scene is built and woken in the same Step as the switch, but has not started: its
    // last entry is OnEnable, not Start or Update.
    EXPECT_EQ(journal.back(), "fresh.OnEnable");
    // Searched for in the whole journal, because the hooks of the new scene were written after it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "doomed.OnDestroy"), journal.end());
}

TEST(Lifecycle, HierarchyLookupByIndexAndName) {
    Engine engine;
    GameObject* hull = engine.CreateGameObject("hull");
    for (const char* n : {"part0", "part1", "part2"}) {
        engine.CreateGameObject(n, &hull->transform);
    }
    // A wrong count ends the test here, before the lookups below dereference their results.
    ASSERT_EQ(hull->transform.ChildCount(), 3);
    EXPECT_EQ(hull->transform.GetChild(1)->gameObject->name, "part1");
    EXPECT_EQ(hull->transform.Find("part2")->GetSiblingIndex(), 2);
    // An index past the last child gives null rather than failing.
    EXPECT_EQ(hull->transform.GetChild(7), nullptr);
    hull->transform.localPosition = {10, 0, 0};
    hull->transform.GetChild(0)->localPosition = {1, 2, 3};
    // With no rotation or scale set, the world position is the sum of both offsets: x is 10 + 1 =
    // 11 and z is 0 + 3 = 3.
    glm::vec3 world = hull->transform.GetChild(0)->Position();
    EXPECT_FLOAT_EQ(world.x, 11.0f);
    EXPECT_FLOAT_EQ(world.z, 3.0f);
}

}  // namespace
