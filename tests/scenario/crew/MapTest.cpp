/*
 * Follows the second map's card from locked through for sale and waiting to open, and checks the
 * clock behind the wait. Each test writes a save, starts the yard and reads the cards once the
 * list has been opened. Buying takes the price and sets the waiting flag; from then on the counted
 * seconds grow with play, absence and watched advertisements, and at 600 the map unlocks and the
 * flag clears. Where advertisements matter, Ads is called before StartYard.
 */
#include "content/ads/AdsSetup.hpp"
#include "engine/ads/AdSettings.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/maps/LevelController.hpp"
#include "game/maps/MapManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace qf::test {
namespace {

// The second map costs 5000 and a wait of 600 s, 100 s shorter per advertisement.
struct MapList : HudFixture {
    static constexpr double kPrice = 5000.0;
    // A row holds the map, its price, the wait in seconds and the seconds an advertisement takes
    // off.
    MapList() { table.Unlock_Map = {{0, 0.0f, 0, 0}, {1, static_cast<float>(kPrice), 600, 100}}; }
    MapManager* List() const { return MapManager::Instance(); }
    LevelController* Card(int map) const { return List()->Card(map); }
    // Only the object's own flag is read, not whether its parents are active, and a part that a
    // card doesn't have counts as hidden.
    static bool Shown(const eng::GameObject* o) { return o && o->ActiveSelf(); }
    static bool Shown(const eng::Button* b) { return b && b->gameObject->ActiveSelf(); }
    void OpenList() {
        Ui()->OnClickMap();
        StepFrames(1);
    }
    // Counts up from zero towards the 600 s of the table; the time left is the difference.
    float Counted() const { return Data()->state.listTimeUnlockCounted[1]; }
    // A rate of 0 lets every advertisement load and 1 lets none. The load is kept short, and
    // autoClose ends a shown advertisement without a press.
    void Ads(float failureRate) {
        eng::AdSettings settings;
        settings.loadDelaySeconds = 0.1f;
        settings.loadFailureRate = failureRate;
        settings.autoClose = true;
        content::AdsSetup::Ensure(*engine, settings);
    }
};

// The first members are the save to start from, the last six what the card must then show.
struct StateCase {
    const char* name;
    int map;           // the map being played
    int unlocked;      // numMapUnlocked
    int lastZoneOpen;  // operatorUnlock2
    int waiting;       // isWaitToUnlock1
    float money;
    // Card 1 as the list opens:
    bool lock, unlock, unlockAnswers, wait, open, here;
};

struct MapStates : MapList, ::testing::WithParamInterface<StateCase> {};

// The rows sit on the edges: 9999 doesn't help while the last zone is closed, 4999 is one short
// and 5000 is just enough. unlockAnswers is read only where unlock is true, so its value in the
// other rows has no effect.
const StateCase kStates[] = {
    {"locked", 0, 1, 0, 0, 9999.0f, true, false, true, false, false, false},
    {"for sale, short of money", 0, 1, 1, 0, 4999.0f, false, true, false, false, false, false},
    {"for sale, just enough", 0, 1, 1, 0, 5000.0f, false, true, true, false, false, false},
    {"waiting", 0, 1, 1, 1, 0.0f, false, false, false, true, false, false},
    {"unlocked", 0, 2, 1, 0, 0.0f, false, false, false, false, true, false},
    {"current", 1, 2, 1, 0, 0.0f, false, false, false, false, false, true},
};

TEST_P(MapStates, TheSecondMapsCardShowsItsState) {
    {
        const StateCase& c = GetParam();
        map = c.map;
        // operatorUnlock2 also adds a second earning zone to the first map: 100 / 16 is 6.25 a
        // second and shows as 6/s, two zones make 12.5 and show as 12/s.
        savedInts = {{"tutorialStep", 4},
                     {"numMapUnlocked", c.unlocked},
                     {"operatorUnlock2", c.lastZoneOpen},
                     {"isWaitToUnlock1", c.waiting}};
        // Ten seconds counted is far from 600, so the waiting row can't finish its wait during the
        // test.
        savedFloats = {{"moneyTotal", c.money}, {"timeUnlockCounted1", 10.0f}};
        StartYard();
        OpenList();
        ASSERT_EQ(List()->listLevel.size(), 3u);
        LevelController* card = Card(1);
        EXPECT_EQ(Shown(card->imageLockMap), c.lock);
        EXPECT_EQ(Shown(card->buttonUnlock), c.unlock);
        if (c.unlock) {
            EXPECT_EQ(card->buttonUnlock->interactable, c.unlockAnswers);
            EXPECT_EQ(Shown(card->imageDisable), !c.unlockAnswers);
        }
        EXPECT_EQ(Shown(card->progressUnlockObject), c.wait);
        EXPECT_EQ(Shown(card->buttonOpen), c.open);
        EXPECT_EQ(Shown(card->currentLocated), c.here);
        EXPECT_EQ(Shown(card->textMoneyPerSec->gameObject), c.unlocked > 1);
        // The first map: the marker where it is played, its open button elsewhere.
        EXPECT_EQ(Shown(Card(0)->currentLocated), c.map == 0);
        EXPECT_EQ(Shown(Card(0)->buttonOpen), c.map != 0);
        // One worker at 100 a part makes 100 / 16 a second in each open zone.
        EXPECT_EQ(Card(0)->textMoneyPerSec->text, c.lastZoneOpen ? "12/s" : "6/s");
        // The coming-soon card.
        EXPECT_TRUE(Shown(Card(2)->objComingSoon));
        EXPECT_FALSE(Shown(Card(2)->buttonOpen));
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, MapStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // GoogleTest takes only letters, digits and underscores in these
                                 // names: "for sale, just enough" becomes for_sale__just_enough.
                                 // The cast is needed because isalnum is undefined for negative
                                 // char values.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST_F(MapList, TheUnlockIsBoughtWaitedForAndShortenedByAWatchedAdvertisement) {
    Ads(0.0f);
    savedInts.push_back({"operatorUnlock2", 1});
    savedFloats.push_back({"moneyTotal", 6000.0f});
    StartYard();
    OpenList();
    const double before = Ui()->state.moneyTotal;
    Click(Card(1)->buttonUnlock);
    // The yard goes on earning during the click's frames, hence the wide tolerance.
    EXPECT_NEAR(Ui()->state.moneyTotal, before - kPrice, 150.0);
    EXPECT_EQ(Data()->state.listMapIsWaitToUnlock[1], 1);
    EXPECT_TRUE(Shown(Card(1)->progressUnlockObject));
    EXPECT_FALSE(Shown(Card(1)->buttonUnlock));
    EXPECT_EQ(Card(1)->textTimeAds->text, "-1m 40s");
    StepSeconds(10.0);
    // 600 - 10 leaves 590 s, which is 9 minutes 50.
    EXPECT_EQ(Card(1)->textTimeUnlock->text, "09:50");
    EXPECT_NEAR(Card(1)->progressUnlock->FillAmount(), 10.0f / 600.0f, 0.002f);

    StepSeconds(1.0);  // the advertisement has loaded
    const float counted = Counted();
    Click(Card(1)->buttonWatch);
    EXPECT_NEAR(Counted(), counted, 0.1f);  // nothing until it was watched
    StepSeconds(7.0);
    // The wait runs on while the advertisement plays, so its 100 s come on top of the 7 s stepped.
    EXPECT_NEAR(Counted(), counted + 100.0f + 7.0f, 0.5f);

    // Steps just past the end: with about 118 s counted, that is some 482.5 s more.
    StepSeconds(600.0 - Counted() + 0.5);
    EXPECT_EQ(Data()->state.numMapUnlocked, 2);
    EXPECT_EQ(Data()->state.listMapIsWaitToUnlock[1], 0);
    EXPECT_TRUE(Shown(Card(1)->buttonOpen));
    EXPECT_FALSE(Shown(Card(1)->progressUnlockObject));
}

TEST_F(MapList, TheWatchButtonWithoutAnAdvertisementOnlyShowsTheNotice) {
    Ads(1.0f);  // no advertisement ever loads
    savedInts.push_back({"operatorUnlock2", 1});
    savedInts.push_back({"isWaitToUnlock1", 1});
    StartYard();
    OpenList();
    StepSeconds(1.0);
    const float counted = Counted();
    Click(Card(1)->buttonWatch);
    EXPECT_TRUE(Ui()->popupNoads->ActiveSelf());
    StepSeconds(6.0);
    EXPECT_NEAR(Counted(), counted + 6.0f, 0.1f);  // the popup's own clock only
    // And with no ad service at all, the same.
    Card(1)->WatchSucessfully();  // what a watched advertisement does
    // The reward is added to the running count: 6 s of waiting and 100 s for the advertisement.
    EXPECT_NEAR(Counted(), counted + 106.0f, 0.1f);
}

TEST_F(MapList, AnAbsenceCountsOnceAndOpeningTheListAddsNothing) {
    savedInts.push_back({"operatorUnlock2", 1});
    savedInts.push_back({"isWaitToUnlock1", 1});
    savedFloats.push_back({"timeUnlockCounted1", 100.0f});
    // Written before the yard starts, which adds the 300 s since then to the 100 already counted.
    store->SetString("exittime", clock.Now().AddSeconds(-300.0).ToIsoString());
    StartYard();
    EXPECT_NEAR(Counted(), 400.0f, 0.5f);
    // Were the absence added at each opening, three rounds would take the count from 400 past the
    // end of the wait.
    for (int i = 0; i < 3; ++i) {
        OpenList();
        Ui()->OnClickHome();
        StepFrames(1);
    }
    EXPECT_NEAR(Counted(), 400.0f, 0.2f);
    // A pause saves; the time until the game comes back counts once.
    engine->NotifyPause(true);
    clock.Advance(50.0);
    // A return brings both an unpause and a focus event, and only one may add the 50 s: 450, not
    // 500.
    engine->NotifyPause(false);
    engine->NotifyFocus(true);
    StepFrames(1);
    EXPECT_NEAR(Counted(), 450.0f, 0.5f);
}

TEST_F(MapList, TheWaitRunsOnTheGamesClockWithTheListClosed) {
    savedInts.push_back({"operatorUnlock2", 1});
    savedInts.push_back({"isWaitToUnlock1", 1});
    savedFloats.push_back({"timeUnlockCounted1", 500.0f});
    StartYard();
    ASSERT_FALSE(Ui()->popupMap->ActiveSelf());
    StepSeconds(60.0);
    EXPECT_NEAR(Counted(), 560.0f, 0.2f);
    EXPECT_EQ(Data()->state.numMapUnlocked, 1);
    // 560 + 40.5 passes 600 by half a second, so the unlock happens with the list still closed.
    StepSeconds(40.5);
    EXPECT_EQ(Data()->state.numMapUnlocked, 2);
    EXPECT_EQ(Data()->state.listMapIsWaitToUnlock[1], 0);
    // Opened later, the list shows the map open.
    OpenList();
    EXPECT_TRUE(Shown(Card(1)->buttonOpen));
    EXPECT_FALSE(Shown(Card(1)->progressUnlockObject));
}

}  // namespace
}  // namespace qf::test
