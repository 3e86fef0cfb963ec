#include "engine/core/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Engine;

// Writes its label into a journal on every Update and LateUpdate.
class Ticker : public eng::Component {
public:
    Ticker(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void Update() override { journal.push_back(label); }
    void LateUpdate() override { journal.push_back(label + ".late"); }

    std::vector<std::string>& journal;
    std::string label;
};

// Inherits its hooks: the loop must still visit it.
class InheritsTicker : public Ticker {
public:
    using Ticker::Ticker;
};

// Keeps its hook out of reach from outside the class.
class HiddenHook : public eng::Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

// No per-frame hooks of its own.
class Plain : public eng::Component {};

TEST(FrameLoop, VisitsInheritedAndHiddenHooksAndIgnoresPlainComponents) {
    static_assert(!eng::FrameHooks<Plain>::update && !eng::FrameHooks<Plain>::lateUpdate);
    static_assert(eng::FrameHooks<InheritsTicker>::update &&
                  eng::FrameHooks<InheritsTicker>::lateUpdate);
    static_assert(eng::FrameHooks<HiddenHook>::update);
    Engine engine;
    std::vector<std::string> journal;
    engine.CreateGameObject("plain")->AddComponent<Plain>();
    engine.CreateGameObject("heir")->AddComponent<InheritsTicker>(journal, "heir");
    auto* hidden = engine.CreateGameObject("hidden")->AddComponent<HiddenHook>();
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"heir", "heir.late", "heir", "heir.late"}));
    EXPECT_EQ(hidden->updates, 2);
}

TEST(FrameLoop, LaterComponentsJoinTheRunningOrderByExecutionOrder) {
    Engine engine;
    std::vector<std::string> journal;
    auto add = [&](const char* label, int order) {
        auto* t = engine.CreateGameObject(label)->AddComponent<Ticker>(journal, label);
        t->executionOrder = order;
    };
    add("a0", 0);
    add("b5", 5);
    engine.Step(0.1f);
    // Joining later, before, between and after the ones already running, and tied with one.
    add("c-5", -5);
    add("d2", 2);
    add("e9", 9);
    add("f0", 0);
    journal.clear();
    engine.Step(0.1f);
    std::vector<std::string> updates;
    for (const auto& entry : journal) {
        if (entry.find(".late") == std::string::npos) {
            updates.push_back(entry);
        }
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"c-5", "a0", "f0", "d2", "b5", "e9"}));
    EXPECT_EQ(journal.back(), "e9.late");
}

TEST(FrameLoop, DestroyedComponentsLeaveTheLoopWhileTheOthersKeepTheirOrder) {
    Engine engine;
    std::vector<std::string> journal;
    std::vector<eng::GameObject*> objects;
    for (const char* label : {"a", "b", "c", "d"}) {
        objects.push_back(engine.CreateGameObject(label));
        objects.back()->AddComponent<Ticker>(journal, label);
    }
    engine.Step(0.1f);
    engine.Destroy(objects[1]);
    engine.Destroy(objects[3]);
    engine.Step(0.1f);  // still updated in the frame of the request
    journal.clear();
    engine.Step(0.1f);
    engine.CreateGameObject("e")->AddComponent<Ticker>(journal, "e");
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "a.late", "c.late", "a", "c", "e",
                                                 "a.late", "c.late", "e.late"}));
}

// Calls a hook of its own on every Update after journaling its label.
class Switcher : public Ticker {
public:
    using Ticker::Ticker;
    void Update() override {
        Ticker::Update();
        if (onUpdate) {
            onUpdate();
        }
    }
    std::function<void()> onUpdate;
};

TEST(FrameLoop, ComponentsEnabledDuringAPassRunInItWhenTheyComeLater) {
    Engine engine;
    std::vector<std::string> journal;
    auto add = [&](const char* label, int order) {
        auto* s = engine.CreateGameObject(label)->AddComponent<Switcher>(journal, label);
        s->executionOrder = order;
        return s;
    };
    Switcher* a = add("a", 0);
    Switcher* b = add("b", 10);
    Switcher* c = add("c", 20);
    Switcher* d = add("d", 5);
    engine.Step(0.1f);  // all started
    journal.clear();
    b->SetEnabled(false);
    d->gameObject->SetActive(false);
    engine.Step(0.1f);
    auto updates = [&] {
        std::vector<std::string> u;
        for (const auto& entry : journal) {
            if (entry.find(".late") == std::string::npos) {
                u.push_back(entry);
            }
        }
        journal.clear();
        return u;
    };
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "c"}));

    // a enables b, which comes later: b runs in this pass. c shows d, which came earlier: d
    // waits for the next frame.
    a->onUpdate = [&] { b->SetEnabled(true); };
    c->onUpdate = [&] { d->gameObject->SetActive(true); };
    engine.Step(0.1f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "c"}));
    a->onUpdate = nullptr;
    c->onUpdate = nullptr;
    engine.Step(0.1f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "d", "b", "c"}));

    // Off and on again within one pass, and off for good by a later one.
    a->onUpdate = [&] {
        c->SetEnabled(false);
        c->SetEnabled(true);
    };
    b->onUpdate = [&] { d->SetEnabled(false); };
    engine.Step(0.1f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "d", "b", "c"}));
    engine.Step(0.1f);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "b", "c"}));
}

// Sleeps and wakes on request, to drive the loop's sleeping.
class Sleeper : public Switcher {
public:
    using Switcher::Switcher;
    void Sleep() { SleepUpdates(); }
    void Wake() { WakeUpdates(); }
};

TEST(FrameLoop, ASleepingComponentMissesItsHooksUntilWokenOrEnabledAnew) {
    Engine engine;
    std::vector<std::string> journal;
    auto add = [&](const char* label, int order) {
        auto* s = engine.CreateGameObject(label)->AddComponent<Sleeper>(journal, label);
        s->executionOrder = order;
        return s;
    };
    Sleeper* a = add("a", 0);
    Sleeper* b = add("b", 10);
    Sleeper* c = add("c", 20);
    engine.Step(0.1f);
    auto step = [&] {
        journal.clear();
        engine.Step(0.1f);
        return journal;
    };
    using Journal = std::vector<std::string>;
    b->onUpdate = [&] { b->Sleep(); };  // its late update of this frame is missed already
    EXPECT_EQ(step(), (Journal{"a", "b", "c", "a.late", "c.late"}));
    b->onUpdate = nullptr;
    EXPECT_EQ(step(), (Journal{"a", "c", "a.late", "c.late"}));
    // Woken by one that comes before it, it runs in the same pass; by a later one, next frame.
    a->onUpdate = [&] { b->Wake(); };
    EXPECT_EQ(step(), (Journal{"a", "b", "c", "a.late", "b.late", "c.late"}));
    a->onUpdate = nullptr;
    b->Sleep();
    c->onUpdate = [&] { b->Wake(); };
    EXPECT_EQ(step(), (Journal{"a", "c", "a.late", "b.late", "c.late"}));
    c->onUpdate = nullptr;
    // Enabled anew, it is back; frames shown again do not wake it.
    b->Sleep();
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(step(), (Journal{"a", "b", "c", "a.late", "b.late", "c.late"}));
    b->Sleep();
    engine.presenting = false;
    step();
    engine.presenting = true;
    EXPECT_EQ(step(), (Journal{"a", "c", "a.late", "c.late"}));
}

}  // namespace
