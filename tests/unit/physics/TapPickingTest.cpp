/*
 * Plays taps and drags on a headless engine and checks which collider gets the mouse hooks. SetUp
 * places the main camera, Box makes an object with a collider and a recorder, and ScreenOf turns a
 * world point into the screen point to press. The recorders of a test share one journal, so
 * comparing it checks who was hit, who was not, and the order of the calls.
 */
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/TapPicker.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::test::HeadlessFixture;

// Writes the tap hooks it gets into a shared journal.
class TapRecorder : public eng::Component {
public:
    TapRecorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void OnMouseDown() override { journal.push_back(label + ".Down"); }
    void OnMouseUp() override { journal.push_back(label + ".Up"); }
    void OnMouseUpAsButton() override { journal.push_back(label + ".Tap"); }

    // Held by reference so that entries land in the fixture's vector, which must outlive every
    // hook call.
    std::vector<std::string>& journal;
    std::string label;
};

class TapPickingTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because the lines after it already use the engine.
        HeadlessFixture::SetUp();
        eng::GameObject* cam = engine->CreateGameObject("Camera");
        cam->tag = "MainCamera";
        // The tests put their boxes at z 0 and z 5, so from here a lower z means nearer to the
        // camera.
        cam->transform.SetPosition({0, 0, -10});
        cam->AddComponent<eng::Camera>()->orthographicSize = 10.0f;
    }

    // The size is the full edge length around the object's position: a size of 2 reaches 1 to
    // either side. The recorder's label is the object's name, which is what the journals are
    // compared against.
    eng::GameObject* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        eng::GameObject* o = engine->CreateGameObject(name);
        o->transform.SetPosition(at);
        o->AddComponent<eng::BoxCollider>(glm::vec3(0.0f), size);
        o->AddComponent<TapRecorder>(journal, name);
        return o;
    }

    glm::vec2 ScreenOf(const glm::vec3& world) {
        return glm::vec2(eng::Camera::Main(*engine)->WorldToScreenPoint(world));
    }

    std::vector<std::string> journal;
};

TEST_F(TapPickingTest, TheNearestColliderGetsTheTapAndOnlyIt) {
    // Made first, so creation order cannot be what lets the near box win. Its front face is at z
    // 3, the near one's at z -1.
    Box("far", {0, 0, 5}, {4, 4, 4});
    Box("near", {0, 0, 0}, {2, 2, 2});
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"near.Down", "near.Up", "near.Tap"}));

    // Beside the small box only the large one is under the pointer.
    journal.clear();
    // 1.5 lies outside the near box's reach of 1 but inside the far box's reach of 2.
    Tap(ScreenOf({1.5f, 1.5f, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"far.Down", "far.Up", "far.Tap"}));
}

TEST_F(TapPickingTest, AReleaseAwayFromThePressedColliderIsNoTap) {
    Box("crate", {0, 0, 0}, {2, 2, 2});
    // Spans x from 5 to 7, so the drag ends in its middle and it would show up in the journal if
    // releases were picked afresh.
    Box("other", {6, 0, 0}, {2, 2, 2});
    Drag(ScreenOf({0, 0, 0}), ScreenOf({6, 0, 0}), 5);
    // The release goes to the pressed object only, and is not a tap there.
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Down", "crate.Up"}));

    journal.clear();
    // Half a unit of travel stays inside the crate's reach of 1, so a pointer that moves can still
    // end in a tap.
    Drag(ScreenOf({0, 0, 0}), ScreenOf({0.5f, 0.5f, 0}), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Down", "crate.Up", "crate.Tap"}));
}

TEST_F(TapPickingTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    eng::GameObject* front = Box("front", {0, 0, 0}, {2, 2, 2});
    Box("back", {0, 0, 5}, {2, 2, 2});
    // Just the collider goes off; the object and its recorder stay active, so the tap passing to
    // the back box is due to the collider.
    front->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    Tap(ScreenOf({0, 0, 0}));
    // Switched back on first, so the second tap tests the inactive object by itself.
    front->GetComponent<eng::BoxCollider>()->SetEnabled(true);
    front->SetActive(false);
    Tap(ScreenOf({0, 0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"back.Down", "back.Up", "back.Tap", "back.Down",
                                                 "back.Up", "back.Tap"}));
}

TEST_F(TapPickingTest, APressOnTheUiDoesNotReachTheWorld) {
    Box("crate", {0, 0, 0}, {2, 2, 2});
    eng::Canvas* canvas = eng::Canvas::Create(*engine, "HUD");
    eng::RectTransform* panel = eng::RectTransform::Create(*engine, "Panel", canvas->transform);
    // Stretched so that the panel covers the crate's place on the screen.
    panel->Stretch();
    auto* image = panel->gameObject->AddComponent<eng::Image>();
    const glm::vec2 centre = ScreenOf({0, 0, 0});

    Tap(centre);
    EXPECT_TRUE(journal.empty());

    // An image that takes no hits lets the tap through; so does a hidden panel.
    image->raycastTarget = false;
    Tap(centre);
    // Restored before the panel is hidden, so the next tap gets through because of the inactive
    // panel and not because of this flag.
    image->raycastTarget = true;
    panel->gameObject->SetActive(false);
    Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Down", "crate.Up", "crate.Tap",
                                                 "crate.Down", "crate.Up", "crate.Tap"}));

    // A press in the world whose release lands on the UI still ends, but is no tap.
    journal.clear();
    panel->gameObject->SetActive(true);
    image->raycastTarget = false;
    Press(centre);
    StepFrames(1);
    image->raycastTarget = true;
    Release(centre);
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Down", "crate.Up", "crate.Tap"}));
}

TEST_F(TapPickingTest, ATurnedColliderIsHitByItsShape) {
    eng::GameObject* plank = Box("plank", {0, 0, 0}, {8, 1, 1});
    // The 8 by 1 plank now lies along the diagonal. (2, 2) is 2.83 along it, within its half
    // length of 4; (2, -2) is 2.83 across it, past its half width of 0.5. Both points are inside
    // its world bounds, which reach about 3.18, so a test against bounds would hit twice.
    plank->transform.SetEulerAngles({0, 0, 45});
    Tap(ScreenOf({2, 2, 0}));   // along the turned plank
    Tap(ScreenOf({2, -2, 0}));  // across it: empty
    EXPECT_EQ(journal, (std::vector<std::string>{"plank.Down", "plank.Up", "plank.Tap"}));
    // Asks the picker directly, without any input, for a point on the plank's other half.
    EXPECT_EQ(eng::TapPicker::Pick(*engine, ScreenOf({-2, -2, 0})),
              plank->GetComponent<eng::BoxCollider>());
}

TEST_F(TapPickingTest, AnObjectDestroyedByItsPressGetsNoRelease) {
    eng::GameObject* crate = Box("crate", {0, 0, 0}, {2, 2, 2});
    Press(ScreenOf({0, 0, 0}));
    StepFrames(1);
    // Destroyed while the press is still held. The frame stepped before the release puts the two
    // in different frames, so a press remembered by the engine must not lead back to the dead
    // object.
    engine->Destroy(crate);
    StepFrames(1);
    Release(ScreenOf({0, 0, 0}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.Down"}));
}

}  // namespace
