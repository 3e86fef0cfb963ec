#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/SaveNotice.hpp"
#include "tests/support/HeadlessFixture.hpp"

namespace eng::test {
namespace {

// A failed save is told once on screen, for a few seconds, and so is its recovery; the game
// goes on meanwhile.
class SaveNoticeTest : public HeadlessFixture {
protected:
    void Build() {
        engine->BeginBuild();
        panel = engine->CreateGameObject("SaveNotice");
        text = engine->CreateGameObject("Text", &panel->transform)->AddComponent<Text>();
        notice = engine->CreateGameObject("Watch")->AddComponent<qf::SaveNotice>();
        marker = engine->CreateGameObject("NotSaving");
        notice->panel = panel;
        notice->text = text;
        notice->marker = marker;
        panel->SetActive(false);
        marker->SetActive(false);
        engine->EndBuild();
        StepFrames(1);
    }

    // The yard opens on a store whose backend tells `told` as it opens.
    void OpenOn(std::unique_ptr<MemoryBackend> told) {
        opened = std::make_unique<KeyValueStore>(std::move(told), engine->log);
        engine->store = opened.get();
    }

    std::unique_ptr<KeyValueStore> opened;
    GameObject* panel = nullptr;
    GameObject* marker = nullptr;
    Text* text = nullptr;
    qf::SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, AFailureAndItsRecoveryAreEachShownOnceForAFewSeconds) {
    Build();
    EXPECT_FALSE(panel->ActiveSelf());
    backend->failNextWrites = 1000000;
    store->SetInt("moneyTotal", 1);
    StepFrames(2);  // the frame's commit fails; the next frame's notice sees it
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, qf::SaveNotice::kFailing);
    EXPECT_FALSE(marker->ActiveSelf());  // the notice says it
    StepSeconds(qf::SaveNotice::kShowSeconds + 0.1);
    EXPECT_FALSE(panel->ActiveSelf());  // told once, not for every retry
    EXPECT_TRUE(marker->ActiveSelf());  // but marked while it lasts
    StepSeconds(30.0);
    EXPECT_FALSE(panel->ActiveSelf());

    backend->failNextWrites = 0;
    // The next retry, at most ten seconds on, writes.
    for (int frame = 0; frame < 11 * 60 && !panel->ActiveSelf(); ++frame) {
        StepFrames(1);
    }
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, qf::SaveNotice::kRecovered);
    EXPECT_FALSE(store->IsDirty());
    EXPECT_FALSE(marker->ActiveSelf());
}

// A save that cannot be written yet (read-only, a full disk) is told as the yard opens; it used
// to be told only once the first write failed, some seconds in.
TEST_F(SaveNoticeTest, ASaveThatCannotBeWrittenYetIsToldFromTheStartAndMarked) {
    auto told = std::make_unique<MemoryBackend>();
    told->waitingReason = "the file is read-only";
    told->failNextWrites = 1000000;
    OpenOn(std::move(told));
    Build();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text, qf::SaveNotice::kFailing);
    EXPECT_EQ(engine->store->GetHealth(), KeyValueStore::Health::Failing);
    StepSeconds(qf::SaveNotice::kShowSeconds + 0.1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(marker->ActiveSelf());
}

// A damaged save kept aside: the new game used to begin with nothing said.
TEST_F(SaveNoticeTest, ADamagedSaveKeptAsideIsToldWithWhereItIs) {
    auto told = std::make_unique<MemoryBackend>();
    told->movedAside = "/home/p/save.db.corrupt-20270103-120000";
    OpenOn(std::move(told));
    Build();
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text->text,
              "The save was damaged, so a new game has begun. The old save is kept beside it as "
              "save.db.corrupt-20270103-120000");
    EXPECT_FALSE(marker->ActiveSelf());  // the new game saves
    StepSeconds(qf::SaveNotice::kShowSeconds + 0.1);
    EXPECT_TRUE(panel->ActiveSelf());  // long enough to read the path
    StepSeconds(qf::SaveNotice::kMovedAsideSeconds);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace eng::test
