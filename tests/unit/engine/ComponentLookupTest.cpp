#include "engine/core/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Shape : public eng::Component {};
class Square : public Shape {};
class Circle : public Shape {};
class Label : public eng::Component {};
// Not a component: found on components that also are one.
class Tappable {
public:
    virtual ~Tappable() = default;
};
class Knob : public eng::Component, public Tappable {};

template <class T>
std::vector<const T*> All(const eng::GameObject& o) {
    std::vector<const T*> out;
    o.ForEachComponent<const T>([&out](const T* t) { out.push_back(t); });
    return out;
}

// Answers are remembered per object, so every question is asked before and after the object
// changes: a remembered "none" or a remembered list must not outlive an added component.
TEST(ComponentLookup, AnswersFollowComponentsAddedAfterTheQuestion) {
    eng::Engine engine;
    eng::GameObject* o = engine.CreateGameObject("o");
    EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
    EXPECT_TRUE(All<Shape>(*o).empty());

    Label* label = o->AddComponent<Label>();
    Square* square = o->AddComponent<Square>();
    EXPECT_EQ(o->GetComponent<Shape>(), square);
    EXPECT_EQ(o->GetComponent<Label>(), label);
    EXPECT_EQ(o->GetComponent<Circle>(), nullptr);

    Circle* circle = o->AddComponent<Circle>();
    // The first in the order they were added, whatever the type asked first.
    EXPECT_EQ(o->GetComponent<Shape>(), square);
    EXPECT_EQ(o->GetComponent<Circle>(), circle);
    const std::vector<const Shape*> shapes{square, circle};
    EXPECT_EQ(All<Shape>(*o), shapes);

    // A const and a plain question share the answer.
    const eng::GameObject& same = *o;
    EXPECT_EQ(same.GetComponent<const Circle>(), circle);

    // A base that is not the first of the class's bases comes back at its own address.
    Knob* knob = o->AddComponent<Knob>();
    EXPECT_EQ(o->GetComponent<Tappable>(), static_cast<Tappable*>(knob));
    EXPECT_EQ(All<Tappable>(*o), std::vector<const Tappable*>{knob});

    // Each object keeps its own answers.
    eng::GameObject* other = engine.CreateGameObject("other");
    EXPECT_EQ(other->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o->GetComponent<Shape>(), square);
}

TEST(ComponentLookup, ObjectsWithMoreComponentsThanTheMaskStillListThemAll) {
    eng::Engine engine;
    eng::GameObject* o = engine.CreateGameObject("o");
    std::vector<const Shape*> added;
    for (int i = 0; i < 70; ++i) {
        if (i % 3 == 0) {
            added.push_back(o->AddComponent<Square>());
        } else {
            o->AddComponent<Label>();
        }
    }
    EXPECT_EQ(All<Shape>(*o), added);
    EXPECT_EQ(o->GetComponent<Shape>(), added.front());
}

}  // namespace
