// Every popup, and the bare HUD, looked at as drawn on each screen from a small phone to a wide
// window and a phone held sideways: nothing off the screen or out of its panel, text a phone can
// read, in its box and at 4.5:1 against what is behind it.
#include "content/scenes/RegisterScenes.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/ui/PopupShot.hpp"
#include "engine/core/Clipboard.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "tests/scenario/hud/LayoutAudit.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace content::test {
namespace {

struct ScreenCase {
    int width;
    int height;
    // Held in the hand: text must be readable at arm's length.
    bool phone;
};

std::string SizeName(const ScreenCase& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class LayoutAuditTest : public eng::test::HeadlessFixture,
                        public ::testing::WithParamInterface<ScreenCase> {
protected:
    ~LayoutAuditTest() override { eng::AppOptions::SetCurrent(before); }

    void PrepareEngine(eng::Engine& fresh) override {
        content::RegisterScenes(fresh);
        fresh.clipboard = &clipboard;
    }

    // A new game on the yard, the popup opened as its button does (none for the bare HUD), at
    // the screen size under test.
    eng::GameObject* Open(const std::string& popup, bool lesson = false, int map = 0) {
        if (started) {
            Restart(false);
        }
        started = true;
        SetScreenSize(GetParam().width, GetParam().height);
        eng::AppOptions options = before;
        options.popup = popup;
        options.seconds = kSeconds;
        options.skipTutorial = !lesson;
        eng::AppOptions::SetCurrent(options);
        LoadScene(map == 0 ? SceneIndex::kYardMap0 : SceneIndex::kYardMap1);
        StepSeconds(kSeconds);
        return engine->Find(lesson ? "Tutorial" : (popup.empty() ? "HUD" : popup));
    }

    static constexpr double kSeconds = 8.0;
    eng::AppOptions before = eng::AppOptions::Current();
    eng::MemoryClipboard clipboard;
    bool started = false;
};

TEST_P(LayoutAuditTest, EveryPopupFitsAndReads) {
    LayoutAudit audit;
    // Capitals and digits of the game's font: about seven tenths of its line height.
    EXPECT_NEAR(audit.CapShare(), 0.70f, 0.03f);
    // The first lesson card over a new game's yard (first: the runs after it start from a save
    // that has the lesson behind it).
    eng::GameObject* lesson = Open("", true);
    ASSERT_NE(lesson, nullptr);
    const std::vector<std::string> lessonFaults = audit.Check(*engine, *lesson, GetParam().phone);
    EXPECT_TRUE(lessonFaults.empty()) << "the first lesson at " << SizeName(GetParam()) << ": "
                                      << ::testing::PrintToString(lessonFaults);
    EXPECT_GT(audit.Looked(), 3u);
    std::vector<std::string> roots = {""};
    for (const PopupShot::Entry& entry : PopupShot::Entries()) {
        roots.push_back(entry.name);
    }
    for (const std::string& name : roots) {
        const std::string label = (name.empty() ? "HUD" : name) + " at " + SizeName(GetParam());
        eng::GameObject* root = Open(name);
        ASSERT_NE(root, nullptr) << label;
        const std::vector<std::string> faults = audit.Check(*engine, *root, GetParam().phone);
        std::string all;
        for (const std::string& fault : faults) {
            all += "\n  " + fault;
        }
        EXPECT_TRUE(faults.empty()) << label << ":" << all;
        EXPECT_GT(audit.Looked(), 1u) << label;
    }
}

// The second map's yard has a layout of its own: its HUD and the popups it fills differently.
TEST_P(LayoutAuditTest, TheSecondMapFitsAndReads) {
    LayoutAudit audit;
    for (const char* name : {"", "PopupMap", "PopupSaleUpgrade", "PopupUpgrade", "PopupManager"}) {
        const std::string label = (*name ? std::string(name) : std::string("HUD")) +
                                  " on map 2 at " + SizeName(GetParam());
        eng::GameObject* root = Open(name, false, 1);
        ASSERT_NE(root, nullptr) << label;
        const std::vector<std::string> faults = audit.Check(*engine, *root, GetParam().phone);
        EXPECT_TRUE(faults.empty()) << label << ": " << ::testing::PrintToString(faults);
        EXPECT_GT(audit.Looked(), 1u) << label;
    }
}

// Every offer on the left at once (the boost, and both of a ship's test): a column down a tall
// screen, a row under the level panel on a short one, clear of the bottom menu either way.
TEST_P(LayoutAuditTest, TheOffersAllFitAtOnce) {
    eng::GameObject* hud = Open("");
    ASSERT_NE(hud, nullptr);
    qf::AdsManager* ads = qf::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    for (eng::GameObject* offer :
         {ads->speedBoosterObject, ads->completeTestBoosterObject, ads->speedTestBoosterObject}) {
        ads->BoosterAppear(offer);
    }
    StepSeconds(1.0);
    LayoutAudit audit;
    eng::GameObject* offers = engine->Find("Offers");
    ASSERT_NE(offers, nullptr);
    // All three offers in view: their rings, faces, icons, words and counts.
    EXPECT_TRUE(audit.Check(*engine, *offers, GetParam().phone).empty());
    EXPECT_GE(audit.Looked(), 15u);
    const std::vector<std::string> faults = audit.Check(*engine, *hud, GetParam().phone);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAuditTest,
                         ::testing::Values(ScreenCase{360, 640, true}, ScreenCase{390, 844, true},
                                           ScreenCase{540, 960, true}, ScreenCase{1280, 720, false},
                                           ScreenCase{844, 390, true}, ScreenCase{740, 360, true},
                                           ScreenCase{640, 360, true}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return SizeName(info.param);
                         });

// A small panel with one of each fault: the audit names every one, and nothing sound.
class LayoutAuditFaults : public eng::test::HeadlessFixture {};

TEST_F(LayoutAuditFaults, NamesEachFaultAndNothingElse) {
    using W = content::HudWidgets;
    SetScreenSize(360, 640);
    eng::Canvas* canvas = eng::Canvas::Create(*engine, "Canvas");
    W::FitScreen(canvas);
    eng::Transform* root = &canvas->gameObject->transform;
    eng::RectTransform* panel = W::Box(*engine, "Panel", root, {0.5f, 0.5f}, {0, 0}, {900, 900});
    W::Panel(panel, W::kPanel);
    eng::Transform* p = &panel->gameObject->transform;
    auto row = [&](const char* name, float y, glm::vec2 size) {
        return &W::Box(*engine, name, p, {0.5f, 1.0f}, {0.0f, y}, size)->gameObject->transform;
    };
    W::Label(*engine, row("Sound", -40, {600, 100}), "Text", "Fits well", 60.0f);
    W::Label(*engine, row("Long", -160, {200, 100}), "Text", "Runs far out of its box", 60.0f);
    eng::Text* small = W::Label(*engine, row("Small", -280, {600, 100}), "Text", "Tiny", 60.0f);
    small->fontSize = 30.0f;  // past the builders' floor
    W::CardLabel(*engine, row("Faint", -400, {600, 100}), "Text", "Blue on blue", 60.0f,
                 W::kPanelLight);
    W::Label(*engine, row("Under", -520, {600, 100}), "Text", "Hidden", 60.0f);
    W::Panel(W::Box(*engine, "Cover", p, {0.5f, 1.0f}, {0.0f, -520.0f}, {600, 100}), W::kRow);
    // Half past the screen's right edge (wholly past it, it would be parked until it slides in).
    W::Button(W::Box(*engine, "Off", p, {1.0f, 0.0f}, {150.0f, 0.0f}, {200, 100}), W::kGreen,
              [] {});
    StepFrames(1);

    LayoutAudit audit;
    const std::vector<std::string> faults = audit.Check(*engine, *canvas->gameObject, true);
    auto found = [&faults](const std::string& element, const std::string& what) {
        for (const std::string& f : faults) {
            if (f.find(element) != std::string::npos && f.find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(found("Panel/Long/Text", "runs out of its box"));
    EXPECT_TRUE(found("Panel/Small/Text", "capitals"));
    EXPECT_TRUE(found("Panel/Faint/Text", "contrast"));
    EXPECT_TRUE(found("Panel/Under/Text", "runs under Panel/Cover"));
    EXPECT_TRUE(found("Panel/Off", "off the screen"));
    EXPECT_TRUE(found("Panel/Off", "outside its frame Panel"));
    for (const std::string& f : faults) {
        EXPECT_EQ(f.find("Sound"), std::string::npos) << f;
    }
}

// The measures the audit rests on.
TEST(LayoutAuditRules, ContrastFollowsTheWebRule) {
    const glm::vec4 white(1.0f), black(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(LayoutAudit::Contrast(white, black), 21.0f, 0.01f);
    EXPECT_NEAR(LayoutAudit::Contrast(white, white), 1.0f, 0.001f);
    // #777 on white sits just under the 4.5 line, #767676 just over it.
    EXPECT_LT(LayoutAudit::Contrast(glm::vec4(glm::vec3(0x77 / 255.0f), 1.0f), white), 4.5f);
    EXPECT_GT(LayoutAudit::Contrast(glm::vec4(glm::vec3(0x76 / 255.0f), 1.0f), white), 4.5f);
}

}  // namespace
}  // namespace content::test
