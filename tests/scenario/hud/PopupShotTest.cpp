// --popup NAME over the game's own yard: every popup opens as its button or the game opens it,
// filled in and on the screen, not merely switched on (which left seven of them blank, half
// built or off screen).
#include "content/scenes/RegisterScenes.hpp"
#include "content/ui/PopupShot.hpp"
#include "engine/core/Clipboard.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace content::test {
namespace {

class PopupShotTest : public eng::test::HeadlessFixture {
protected:
    ~PopupShotTest() override { eng::AppOptions::SetCurrent(before); }

    void PrepareEngine(eng::Engine& fresh) override {
        content::RegisterScenes(fresh);
        fresh.clipboard = &clipboard;
    }

    // Plays the yard of `map` for a run of 8 s with the popup asked for, as --popup does, in a
    // game started anew (the popup opens at 6 s of the game's own time).
    eng::GameObject* Open(const std::string& name, int map = 0) {
        if (started) {
            Restart(false);
        }
        started = true;
        eng::AppOptions options = before;
        options.popup = name;
        options.seconds = kSeconds;
        options.skipTutorial = true;
        eng::AppOptions::SetCurrent(options);
        LoadScene(map == 0 ? SceneIndex::kYardMap0 : SceneIndex::kYardMap1);
        StepSeconds(kSeconds);
        eng::GameObject* popup = engine->Find(name);
        EXPECT_NE(popup, nullptr) << name;
        return popup;
    }

    // The texts of the popup a player can read: shown, not empty, wholly on the screen.
    std::vector<std::string> ReadableTexts(const eng::GameObject* popup) const {
        std::vector<eng::Text*> texts;
        popup->GetComponentsInChildren<eng::Text>(texts);
        const eng::Rect screen{{0.0f, 0.0f}, {1080.0f, 1920.0f}};
        std::vector<std::string> readable;
        for (const eng::Text* text : texts) {
            const auto* rect = text->gameObject->GetComponent<eng::RectTransform>();
            if (text->text.empty() || !rect) {
                continue;
            }
            const eng::Rect bounds = rect->ScreenBounds();
            if (screen.Contains(bounds.min) && screen.Contains(bounds.max)) {
                readable.push_back(text->text);
            }
        }
        return readable;
    }

    static constexpr double kSeconds = 8.0;
    eng::AppOptions before = eng::AppOptions::Current();
    eng::MemoryClipboard clipboard;
    bool started = false;
};

TEST_F(PopupShotTest, EveryNamedPopupOpensFilledInAndOnScreen) {
    struct Case {
        const char* name;
        // Readable texts at least: the title and what the popup says or offers.
        size_t texts;
    };
    const Case cases[] = {
        {"PopupAds", 4},      {"PopupCaptain", 4},       {"PopupEarning", 4},
        {"PopupExit", 4},     {"PopupLevelUp", 4},       {"PopupManager", 9},
        {"PopupMap", 4},      {"PopupNoads", 1},         {"PopupSaleUpgrade", 6},
        {"PopupSaveCode", 3}, {"PopupSessionReward", 8}, {"PopupSetting", 8},
        {"PopupShop", 1},     {"PopupUpgrade", 10},
    };
    std::set<std::string> tried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tried.insert(c.name);
        eng::GameObject* popup = Open(c.name);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->ActiveInHierarchy());
        const std::vector<std::string> texts = ReadableTexts(popup);
        EXPECT_GE(texts.size(), c.texts) << ::testing::PrintToString(texts);
    }
    // The table covers every name --popup takes.
    for (const PopupShot::Entry& entry : PopupShot::Entries()) {
        EXPECT_EQ(tried.count(entry.name), 1u) << entry.name;
    }
    EXPECT_EQ(PopupShot::Find("PopupBogus"), nullptr);
}

// The part of a rectangle its scroll views let show (all of it outside any).
eng::Rect ShownPart(const eng::RectTransform& rect) {
    eng::Rect b = rect.ScreenBounds();
    for (const eng::Transform* t = rect.transform->Parent(); t; t = t->Parent()) {
        if (t->gameObject->GetComponent<eng::ScrollView>()) {
            if (const auto* view = t->gameObject->GetComponent<eng::RectTransform>()) {
                b = b.Intersect(view->ScreenBounds());
            }
        }
    }
    return b;
}

// On every screen from a small phone to a wide window, and a phone held sideways, each text and
// button a popup shows lies wholly on the screen (a list's rows, and a body too tall for a short
// screen, may scroll out of their view).
TEST_F(PopupShotTest, EveryPopupFitsTheScreenAtEverySize) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{360, 640}, {390, 844}, {540, 960}, {1280, 720}, {844, 390}};
    const char* popups[] = {"PopupSetting",       "PopupManager", "PopupUpgrade",
                            "PopupSessionReward", "PopupLevelUp", "PopupSaleUpgrade",
                            "PopupCaptain"};
    for (const Size& size : sizes) {
        for (const char* name : popups) {
            SCOPED_TRACE(::testing::Message()
                         << name << " at " << size.width << "x" << size.height);
            SetScreenSize(size.width, size.height);
            eng::GameObject* popup = Open(name);
            ASSERT_NE(popup, nullptr);
            const eng::Rect screen{
                {-1.0f, -1.0f},
                {static_cast<float>(size.width) + 1.0f, static_cast<float>(size.height) + 1.0f}};
            std::vector<eng::RectTransform*> rects;
            popup->GetComponentsInChildren<eng::RectTransform>(rects);
            int checked = 0;
            for (const eng::RectTransform* rect : rects) {
                const eng::GameObject* o = rect->gameObject;
                const auto* text = o->GetComponent<eng::Text>();
                const eng::Rect b = ShownPart(*rect);
                if ((!o->GetComponent<eng::Button>() && (!text || text->text.empty())) ||
                    b.IsEmpty()) {
                    continue;
                }
                ++checked;
                EXPECT_TRUE(screen.Contains(b.min) && screen.Contains(b.max))
                    << o->name << (text ? " '" + text->text + "'" : std::string()) << " at ("
                    << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
            }
            EXPECT_GT(checked, 1);
        }
    }
}

// The map list tells where the player is on either map; switched on alone both cards said so.
TEST_F(PopupShotTest, TheMapListMarksOnlyTheMapPlayed) {
    for (int map : {0, 1}) {
        SCOPED_TRACE(map);
        eng::GameObject* popup = Open("PopupMap", map);
        ASSERT_NE(popup, nullptr);
        std::vector<eng::Text*> texts;
        popup->GetComponentsInChildren<eng::Text>(texts);
        int here = 0;
        for (const eng::Text* text : texts) {
            here += text->text == "You are here" ? 1 : 0;
        }
        EXPECT_EQ(here, 1);
    }
}

// Opened from Export save, the save code shows its message and only its OK button (switched on
// alone it showed OK over Import and Cancel).
TEST_F(PopupShotTest, TheSaveCodeOpensWithOneButton) {
    eng::GameObject* popup = Open("PopupSaveCode");
    ASSERT_NE(popup, nullptr);
    auto* code = popup->GetComponent<qf::PopupSaveCode>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->textMessage->text, qf::PopupSaveCode::kExported);
    EXPECT_TRUE(code->buttonOk->ActiveSelf());
    EXPECT_FALSE(code->buttonConfirm->ActiveSelf());
    EXPECT_FALSE(code->buttonCancel->ActiveSelf());
}

}  // namespace
}  // namespace content::test
