/*
 * Runs the crew of a yard with a four-row captain table and checks how a hire becomes a boost to
 * speed or pay, how the popup draws and hires a captain, and which taps it takes. A test first
 * fills savedInts, savedFloats and map, then calls StartYard, so the save must be complete by
 * then. Taps go straight to a captain's mouse handlers, and hiring goes through the popup's
 * button. The outcome is read from the saved state, the controllers and the objects shown.
 */
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// Four captains: speed 10, income 25, speed 12.5, income 50.
struct Captains : HudFixture {
    // A row holds the id, the type (0 speed, 1 income), the name and the boost in percent. Ids
    // equal row numbers, which lets a test use a drawn id as an index into the table.
    Captains() {
        table.Captain_Data = {{0, 0, "Ada Marlin", 10.0f},
                              {1, 1, "Bram Keel", 25.0f},
                              {2, 0, "Cora Tide", 12.5f},
                              {3, 1, "Dario Helm", 50.0f}};
    }
    CaptainController* Captain(int slot) const { return Crew()->Captain(slot); }
    PopupCaptain* Popup() const { return PopupCaptain::Instance(); }
    // A short press on the figure, as the picking delivers it.
    void TapCaptain(int slot) {
        CaptainController* captain = Captain(slot);
        Move({540.0f, 1100.0f});  // over the yard, clear of the HUD
        captain->OnMouseDown();
        StepFrames(1);
        captain->OnMouseUp();
        captain->OnMouseUpAsButton();
    }
    // Taps a captain and waits for the slide-in.
    void OpenCaptain(int slot) {
        TapCaptain(slot);
        // Longer than the slide takes; a popup still sliding would ignore the next tap.
        StepSeconds(0.6);
    }
    // The slot says where the captain works and the id says which table row it is: Hire(3, 2)
    // writes hireCaptain3 = 1 and captainID3 = 2. It only queues the values, so it has to come
    // before StartYard.
    void Hire(int slot, int id) {
        savedInts.push_back({fmt::format("hireCaptain{}", slot), 1});
        savedInts.push_back({fmt::format("captainID{}", slot), id});
    }
    bool Shown() const { return Ui()->popupCaptain->ActiveSelf(); }
};

// The boosts are fractions, a hundredth of the table's percentages: 12.5 becomes 0.125.
struct BoostCase {
    int slot;
    int id;
    float speed;
    float income;
};

TEST_F(Captains, AHiredCaptainBoostsItsSlotBySpeedOrIncome) {
    const BoostCase cases[] = {
        {0, 0, 0.10f, 0.0f}, {1, 1, 0.0f, 0.25f}, {2, 2, 0.125f, 0.0f}, {3, 3, 0.0f, 0.50f}};
    // All four are hired in one yard, so a boost that reached a neighbouring slot would show up.
    for (const BoostCase& c : cases) {
        Hire(c.slot, c.id);
    }
    savedInts.push_back({"operatorUnlock1", 1});
    savedInts.push_back({"operatorUnlock2", 1});
    StartYard();
    for (const BoostCase& c : cases) {
        SCOPED_TRACE(c.slot);
        const CaptainController* captain = Captain(c.slot);
        EXPECT_FLOAT_EQ(captain->boostSpeed, c.speed);
        EXPECT_FLOAT_EQ(captain->boostIncome, c.income);
        EXPECT_TRUE(captain->hiredObject->ActiveSelf());
        EXPECT_FALSE(captain->unhiredObject->ActiveSelf());
        // The coat tells the boost type.
        const int type = c.speed > 0.0f ? 0 : 1;
        // The looks are indexed by type and exclude each other: for type 0, look 0 shows and look
        // 1 is hidden.
        EXPECT_TRUE(captain->listTypeLooks[static_cast<size_t>(type)]->ActiveSelf());
        EXPECT_FALSE(captain->listTypeLooks[static_cast<size_t>(1 - type)]->ActiveSelf());
        // Slot 3 belongs to the sale captain and has no zone to ask for a speed or a payment. For
        // slot 1 the zone's factor stays at 1 while a part pays 125.
        if (c.slot < 3) {
            // Table speed 1 and 100 a part at level 1.
            EXPECT_FLOAT_EQ(Game()->ZoneSpeedFactor(c.slot), 1.0f + c.speed);
            EXPECT_DOUBLE_EQ(Ui()->PartPayment(c.slot), 100.0 * (1.0 + c.income));
        }
    }
}

// What the sale yard sees of its captain as it starts, right after the crew.
struct SaleYardProbe : eng::Component {
    // No boost is negative, so -1 tells a Start that never ran from a captain without a boost.
    float speed = -1.0f;
    float income = -1.0f;
    // The values are copied here and not read after StartYard, when a boost that was set too late
    // would look just as good.
    void Start() override {
        const CaptainController* captain = OperatorManager::Instance()->Captain(3);
        speed = captain->boostSpeed;
        income = captain->boostIncome;
    }
};

TEST_F(Captains, TheSaleYardFindsItsCaptainsBoostWhenItStarts) {
    Hire(3, 2);
    SaleYardProbe* probe = nullptr;
    // Called while the yard is being built, which gives the probe its execution order before any
    // Start runs. The lambda writes to a local of this test, so StartYard must be called while
    // that local lives.
    buildExtra = [&probe](eng::Engine& e) {
        probe = e.CreateGameObject("SaleYard")->AddComponent<SaleYardProbe>();
        probe->executionOrder = StartOrder::kSaleManager;
    };
    StartYard();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 0.125f);
    EXPECT_FLOAT_EQ(probe->income, 0.0f);
}

TEST_F(Captains, HiringIsFreeAndTheBoostShowsAtOnce) {
    savedFloats.push_back({"moneyTotal", 500.0f});
    StartYard();
    CaptainController* captain = Captain(0);
    EXPECT_TRUE(captain->unhiredObject->ActiveSelf());
    EXPECT_FALSE(captain->hiredObject->ActiveSelf());
    OpenCaptain(0);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Popup()->textTitle->text, "Foreman 1");
    // Opening the popup has already drawn a captain and stored its id, though nobody is hired yet.
    // The draw is random, so the expectations below are worked out from the drawn row.
    const int id = Data()->state.listCaptainID[0];
    const CaptainData& c = table.Captain_Data[static_cast<size_t>(id)];
    EXPECT_EQ(Popup()->textCaptainName->text, c.name);
    EXPECT_EQ(Popup()->textCaptainBoost->text, PopupCaptain::BoostText(c, Crew()->listBoostNames));
    Click(Popup()->buttonHire);
    EXPECT_EQ(Data()->state.listHireCaptain[0], 1);
    EXPECT_EQ(Ui()->state.moneyTotal, 500.0);
    EXPECT_TRUE(captain->hiredObject->ActiveSelf());
    EXPECT_EQ(captain->anim->CurrentState(), "work");
    const float boost = c.boost / 100.0f;
    // The factor also contains the speed gained by clicking, which is taken off to leave the base
    // and the boost. If row 2 was drawn, 12.5 / 100 gives a factor of 1.125 and a payment of 100.
    EXPECT_FLOAT_EQ(Game()->ZoneSpeedFactor(0) - Game()->numSpeedClick,
                    1.0f + (c.type == 0 ? boost : 0.0f));
    EXPECT_DOUBLE_EQ(Ui()->PartPayment(0), 100.0 * (1.0 + (c.type == 1 ? boost : 0.0f)));
    StepSeconds(0.6);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(captain->isOpen);
}

TEST(CaptainText, BoostsReadInGeneralNumberFormWithTheirTypesName) {
    const std::vector<std::string> names{"Speed", "Income"};
    // A whole boost prints without decimals and 12.5 keeps its half; the second field picks the
    // name from the list.
    EXPECT_EQ(PopupCaptain::BoostText({0, 0, "A", 10.0f}, names), "+10% Speed");
    EXPECT_EQ(PopupCaptain::BoostText({0, 1, "B", 12.5f}, names), "+12.5% Income");
    EXPECT_EQ(PopupCaptain::Title(0), "Foreman 1");
    EXPECT_EQ(PopupCaptain::Title(2), "Foreman 3");
    // Slots 0 to 2 are numbered from one, while slot 3 has a title of its own.
    EXPECT_EQ(PopupCaptain::Title(3), "Sale Captain");
}

TEST(CaptainDraw, NoIdHiredOnTheMapIsDrawnAndEveryOtherCanBe) {
    // The fixed seed makes every run draw the same ids. With 0 and 3 taken out of five, 200 draws
    // leave ample chance for 1, 2 and 4 to each turn up.
    eng::Random random(7);
    std::vector<int> scratch;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int id = PopupCaptain::DrawCaptain(5, {0, 3}, scratch, random);
        EXPECT_TRUE(id == 1 || id == 2 || id == 4) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 3u);
    // With every id taken the draw reports -1, which callers must not use as a row number.
    EXPECT_EQ(PopupCaptain::DrawCaptain(2, {1, 0}, scratch, random), -1);
}

TEST_F(Captains, TheLastFreeCaptainIsTheOneDrawnOnThisMap) {
    Hire(0, 2);
    Hire(1, 0);
    Hire(2, 3);
    StartYard();
    // Closing without hiring leaves the slot vacant, so each opening draws again; with 2, 0 and 3
    // at work only 1 remains.
    for (int i = 0; i < 5; ++i) {
        OpenCaptain(3);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Data()->state.listCaptainID[3], 1);
        EXPECT_EQ(Popup()->textTitle->text, "Sale Captain");
        Popup()->OnClose();
        // The slide-out has to end before the next round's tap, or that tap would be ignored.
        StepSeconds(0.6);
    }
}

TEST_F(Captains, TheOtherMapsCaptainsCanBeDrawnAgainAndItsSlotsAreItsOwn) {
    for (int slot = 0; slot < 4; ++slot) {
        Hire(slot, slot);  // all four captains work on map 0
    }
    map = 1;
    StartYard();
    // Each map owns four slots in the saved lists, so on map 1 slot 0 is entry 4 and slot 3 is
    // entry 4 + 3 = 7.
    EXPECT_EQ(Captain(0)->SlotIndex(), 4);
    EXPECT_EQ(Captain(3)->SlotIndex(), 7);
    // This list holds only the hires of the map being played, which is why all four captains are
    // free to be drawn here.
    EXPECT_TRUE(Crew()->listCaptainIDHired.empty());
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_FALSE(Captain(slot)->IsHired());
        EXPECT_EQ(Captain(slot)->boostSpeed + Captain(slot)->boostIncome, 0.0f);
    }
    OpenCaptain(3);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Popup()->buttonHire->interactable);
    Click(Popup()->buttonHire);
    EXPECT_EQ(Data()->state.listHireCaptain[7], 1);
    EXPECT_EQ(Data()->state.listHireCaptain[3], 1);  // map 0's own hire, untouched
    // The draw for entry 7 must leave the id that map 0 keeps in entry 3.
    EXPECT_EQ(Data()->state.listCaptainID[3], 3);
}

struct StepCase {
    int step;
    bool opens;
    bool closes;
};

TEST_F(Captains, ThePopupOpensHiresAndClosesAsTheTutorialAllows) {
    const StepCase cases[] = {{2, false, false}, {3, true, false}, {4, true, true}};
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        // Assigned, not appended, so that each round starts from its own tutorial step alone.
        savedInts = {{"tutorialStep", c.step}};
        Restart(false);
        StartYard();
        int lessonOpened = 0;
        int lessonHired = 0;
        // The callbacks are set after StartYard, on the popup of the yard just built, and count
        // into locals of this round.
        Popup()->onTutorialOpened = [&lessonOpened] { ++lessonOpened; };
        Popup()->onTutorialHired = [&lessonHired] { ++lessonHired; };
        // The vacant look waits for the captain lesson.
        EXPECT_EQ(Captain(0)->unhiredObject->ActiveSelf(), c.step >= 3);
        OpenCaptain(0);
        EXPECT_EQ(Shown(), c.opens);
        if (!c.opens) {
            continue;
        }
        EXPECT_TRUE(Captain(0)->isOpen);
        // The lesson hears of an opening at step 3 only; at step 4 the popup opens without a
        // report.
        EXPECT_EQ(lessonOpened, c.step == 3 ? 1 : 0);
        Popup()->OnClose();
        StepSeconds(0.6);
        EXPECT_EQ(Shown(), !c.closes);
        if (c.closes) {
            continue;
        }
        // In the lesson the popup closes only by hiring.
        Click(Popup()->buttonHire);
        EXPECT_EQ(lessonHired, 1);
        StepSeconds(0.6);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(Captains, TapsWhileThePopupSlidesOrIsOpenAreIgnored) {
    StartYard();
    // Without its dimmed backdrop the taps reach the captains: the popup's own state is what
    // must turn them away.
    Ui()->popupCaptain->GetComponent<eng::Image>()->raycastTarget = false;
    // Taken before the first opening, as the measure for any drift of the panel.
    const glm::vec3 rest = Popup()->panelCaptain->transform.localPosition;
    TapCaptain(0);
    StepSeconds(0.2);
    TapCaptain(1);  // during the slide-in
    StepSeconds(0.4);
    EXPECT_EQ(Popup()->zone, 0);
    EXPECT_EQ(Popup()->GetState(), PopupCaptain::State::Open);
    TapCaptain(1);  // while open
    TapCaptain(0);
    EXPECT_EQ(Popup()->zone, 0);
    EXPECT_FALSE(Captain(1)->isOpen);
    Popup()->OnClose();
    StepSeconds(0.2);
    // A second close must not start the slide over: the panel has to be back at its resting height
    // 0.6 s after the first one.
    Popup()->OnClose();  // during the slide-out
    TapCaptain(1);
    StepSeconds(0.4);
    EXPECT_EQ(Popup()->GetState(), PopupCaptain::State::Closed);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Popup()->panelCaptain->transform.localPosition.y, rest.y, 0.01f);
    // And it opens again in its place.
    OpenCaptain(1);
    EXPECT_EQ(Popup()->zone, 1);
    EXPECT_NEAR(Popup()->panelCaptain->transform.localPosition.y, rest.y + PopupCaptain::kSlide,
                0.01f);
}

}  // namespace
}  // namespace qf::test
