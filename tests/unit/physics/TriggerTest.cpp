/*
 * Checks when overlapping box colliders report OnTriggerEnter, and to whom. Body makes a one-unit
 * cube, trigger or solid, with a recorder that writes to the fixture's shared journal. A test
 * places, moves or switches bodies, steps frames so that contacts are worked out, and then
 * compares the journal, which keeps growing through the test.
 */
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::test::HeadlessFixture;

// Writes each trigger entry as "receiver<-other".
class EntryRecorder : public eng::Component {
public:
    explicit EntryRecorder(std::vector<std::string>& journal) : journal(journal) {}
    // Both sides of a contact get this call, so one meeting of two recorded bodies gives two
    // entries with the names swapped.
    void OnTriggerEnter(eng::Collider* other) override {
        journal.push_back(gameObject->name + "<-" + other->gameObject->name);
    }
    std::vector<std::string>& journal;
};

class TriggerTest : public HeadlessFixture {
protected:
    // The cubes have an edge of 1, so two that differ along one axis are clear of each other once
    // their centres are more than 1 apart.
    eng::GameObject* Body(const std::string& name, const glm::vec3& at, bool trigger) {
        eng::GameObject* o = engine->CreateGameObject(name);
        o->transform.SetPosition(at);
        o->AddComponent<eng::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), trigger);
        o->AddComponent<EntryRecorder>(journal);
        return o;
    }

    std::vector<std::string> journal;
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothUntilTheyPartAgain) {
    Body("decor", {0, 0, 0}, true);
    eng::GameObject* hook = Body("hook", {0, 5, 0}, false);
    StepFrames(2);
    EXPECT_TRUE(journal.empty());

    // The hook comes down through the trigger over several frames.
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.5 take the hook from y 5 to y 0. It overlaps the trigger in several of
        // those frames, yet one entry a side is expected.
        hook->transform.localPosition.y -= 0.5f;
        StepFrames(1);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"decor<-hook", "hook<-decor"}));

    // Staying inside says nothing more; leaving and coming back is a new entry.
    StepFrames(5);
    // Three apart is clear of the trigger, and 0.2 is inside it again. The journal is not cleared,
    // so the second entry brings it from 2 lines to 4.
    hook->transform.localPosition.y = 3.0f;
    StepFrames(1);
    hook->transform.localPosition.y = 0.2f;
    StepFrames(1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, TwoSolidBodiesOrAHiddenTriggerReportNothing) {
    Body("a", {0, 0, 0}, false);
    // Half a unit from "a", so the two do overlap; they stay silent because neither is a trigger.
    Body("b", {0.5f, 0, 0}, false);
    eng::GameObject* zone = Body("zone", {10, 0, 0}, true);
    zone->SetActive(false);
    eng::GameObject* walker = Body("walker", {10, 0, 0}, false);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    // Nothing moves here: becoming active on top of the walker is enough to count as an entry.
    zone->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone<-walker", "walker<-zone"}));
    (void)walker;
}

TEST_F(TriggerTest, AColliderWithoutContactsMeetsNoTriggerButStillTakesTaps) {
    Body("decor", {0, 0, 0}, true);
    eng::GameObject* sign = Body("sign", {0, 0, 0}, false);
    auto* box = sign->GetComponent<eng::BoxCollider>();
    box->contacts = false;
    // A trigger with contacts off is silent as well, although it shares its place with both other
    // bodies.
    eng::GameObject* quiet = Body("quiet", {0, 0, 0}, true);
    quiet->GetComponent<eng::BoxCollider>()->contacts = false;
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    // Contacts do not affect rays: from z -5 the ray meets the front face at z -0.5.
    EXPECT_GT(box->Raycast(eng::Ray{{0, 0, -5}, {0, 0, 1}}), 0.0f);
    // Taking part again, it enters as a new contact.
    box->contacts = true;
    // The quiet trigger is still switched off, so the sign enters the decor alone.
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"decor<-sign", "sign<-decor"}));
}

TEST_F(TriggerTest, AHandlerMayDestroyTheOtherObject) {
    // The pick-up removes what it touched; the destroyed side is not called with a dead collider.
    class Eater : public eng::Component {
    public:
        void OnTriggerEnter(eng::Collider* other) override {
            GetEngine().Destroy(other->gameObject);
        }
    };
    // The mouth carries no EntryRecorder, so whatever is in the journal was written by the crumb.
    eng::GameObject* mouth = engine->CreateGameObject("mouth");
    mouth->AddComponent<eng::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
    mouth->AddComponent<Eater>();
    Body("crumb", {0.2f, 0, 0}, false);
    StepFrames(2);
    EXPECT_EQ(engine->Find("crumb"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"crumb<-mouth"}));
}

}  // namespace
