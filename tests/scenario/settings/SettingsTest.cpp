// The settings popup, the sound, the exit popup, the rate button and the thank-you scene, over
// the game's own yard.
#include "content/ads/AdsSetup.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "engine/ads/AdSettings.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/settings/PopupSetting.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/ui/PopupExit.hpp"
#include "game/ui/PopupRate.hpp"
#include "game/yard/GameManager.hpp"
#include "tests/support/GameFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qf::test {
namespace {

// Runs the real yard scene. Each test calls OpenYard first, because sound and setting stay null
// until then, and opens the settings popup only where it needs it.
class Settings : public GameFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override { content::RegisterScenes(fresh); }

    // Looks up the sound manager and the settings popup anew on each call, so a test that restarts
    // the game must call this again before it uses either pointer.
    void OpenYard() {
        store->SetInt("tutorialStep", 4);
        LoadScene(content::SceneIndex::kYardMap0);
        StepSeconds(1.0);
        sound = SoundManager::Instance();
        ASSERT_NE(Ui(), nullptr);
        ASSERT_NE(sound, nullptr);
        setting = Ui()->popupSetting->GetComponentInChildren<PopupSetting>(true);
        ASSERT_NE(setting, nullptr);
    }

    void OpenSettings() {
        Ui()->OnClickMenu();
        StepFrames(1);
    }

    SoundManager* sound = nullptr;
    PopupSetting* setting = nullptr;
};

TEST_F(Settings, EachSwitchFlipsItsStatusItsPictureAndItsVolume) {
    OpenYard();
    struct Case {
        const char* name;
        std::function<void()> click;
        std::function<int()> status;
        eng::GameObject* on;
        eng::GameObject* off;
        std::function<float()> volume;  // none for notifications
    };
    // Music is read from its own source; the effects only once the popup is closed.
    const std::vector<Case> cases = {
        {"music", [this] { setting->OnClickMusic(); }, [this] { return Data()->state.musicStatus; },
         setting->imageMusicOn, setting->imageMusicOff,
         [this] { return sound->musicBGSource->Volume(); }},
        {"sound",
         [this] { setting->OnClickSound(); },
         [this] { return Data()->state.soundStatus; },
         setting->imageSoundOn,
         setting->imageSoundOff,
         {}},
        {"notifications",
         [this] { setting->OnClickNoti(); },
         [this] { return Data()->state.notiStatus; },
         setting->imageNotiOn,
         setting->imageNotiOff,
         {}},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status(), 1);
        EXPECT_TRUE(c.on->ActiveSelf());
        EXPECT_FALSE(c.off->ActiveSelf());
        if (c.volume) {
            EXPECT_EQ(c.volume(), 1.0f);
        }
        c.click();
        EXPECT_EQ(c.status(), 0);
        EXPECT_FALSE(c.on->ActiveSelf());
        EXPECT_TRUE(c.off->ActiveSelf());
        if (c.volume) {
            EXPECT_EQ(c.volume(), 0.0f);  // at once
        }
        c.click();
        EXPECT_EQ(c.status(), 1);
        EXPECT_TRUE(c.on->ActiveSelf());
        if (c.volume) {
            EXPECT_EQ(c.volume(), 1.0f);
        }
    }
    // The switches are saved and shown again after a restart.
    setting->OnClickSound();
    setting->OnClickNoti();
    Restart();
    OpenYard();
    EXPECT_EQ(Data()->state.soundStatus, 0);
    EXPECT_EQ(Data()->state.notiStatus, 0);
    EXPECT_TRUE(setting->imageSoundOff->ActiveSelf());
    EXPECT_TRUE(setting->imageNotiOff->ActiveSelf());
    EXPECT_TRUE(setting->imageMusicOn->ActiveSelf());
    EXPECT_EQ(sound->soundSource->Volume(), 0.0f);
}

TEST_F(Settings, EffectsAreSilentWhileALargePopupIsOpen) {
    OpenYard();
    EXPECT_EQ(sound->soundSource->Volume(), 1.0f);
    struct Case {
        const char* name;
        eng::GameObject* popup;
        bool mutes;
    };
    const GameUIManager* ui = Ui();
    const Case cases[] = {
        {"settings", ui->popupSetting, true}, {"shop", ui->popupShop, true},
        {"map", ui->popupMap, true},          {"exit", ui->popupExit, true},
        {"ads", ui->popupAds, true},          {"level-up", ui->popupLevelUp, false},
        {"captain", ui->popupCaptain, false}, {"upgrade", ui->popupUpgrade, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.popup->SetActive(true);
        StepFrames(1);
        EXPECT_EQ(sound->soundSource->Volume(), c.mutes ? 0.0f : 1.0f);
        EXPECT_EQ(sound->musicBGSource->Volume(), 1.0f);  // the music plays on
        c.popup->SetActive(false);
        StepFrames(1);
        EXPECT_EQ(sound->soundSource->Volume(), 1.0f);
    }
}

TEST_F(Settings, TheMusicStepsBackWhileABigMomentSoundsUnlessTheEffectsAreOff) {
    OpenYard();
    sound->PlaySale();
    StepFrames(1);
    EXPECT_LT(sound->musicBGSource->Volume(), 0.5f);
    StepSeconds(sound->saleClip->LengthSeconds() + 0.1);
    EXPECT_EQ(sound->musicBGSource->Volume(), 1.0f);

    sound->PlayHammer();  // the small sounds leave it alone
    StepFrames(1);
    EXPECT_EQ(sound->musicBGSource->Volume(), 1.0f);

    OpenSettings();  // a large popup silences the effects: nothing to make room for
    StepSeconds(1.0);
    sound->PlayLaunch();
    StepFrames(1);
    EXPECT_EQ(sound->musicBGSource->Volume(), 1.0f);
}

// The message climbs from y -100 to 100 while its alpha falls from 1 to 0, in about one second.
// Half a second in, it should be near y 0 with alpha 0.5.
TEST_F(Settings, TheComingSoonMessageStartsAgainFromTheBottom) {
    OpenYard();
    OpenSettings();
    eng::Text* label = setting->textComingSoon;
    setting->OnClickOther();
    EXPECT_TRUE(label->gameObject->ActiveSelf());
    StepSeconds(0.5);
    EXPECT_NEAR(label->gameObject->transform.localPosition.y, 0.0f, 5.0f);
    EXPECT_NEAR(label->color.a, 0.5f, 0.05f);
    setting->OnClickOther();
    // No frame runs between the second click and these checks, so the click itself must reset both
    // position and alpha. A rise that carried on from the middle would fail here.
    EXPECT_EQ(label->gameObject->transform.localPosition.y, -100.0f);
    EXPECT_EQ(label->color.a, 1.0f);
    StepSeconds(1.05);
    EXPECT_NEAR(label->gameObject->transform.localPosition.y, 100.0f, 0.01f);
    EXPECT_NEAR(label->color.a, 0.0f, 0.01f);
}

TEST_F(Settings, TheComingSoonMessageRisesClearOfTheSaveCodeRow) {
    OpenYard();
    OpenSettings();
    // The button rectangles below are taken once and reused for every sample, so the panel has to
    // be at rest first.
    StepSeconds(1.0);  // the panel has slid in
    auto* label = setting->textComingSoon->gameObject->GetComponent<eng::RectTransform>();
    std::vector<eng::Rect> row;
    for (const char* name : {"ExportSave", "ImportSave"}) {
        eng::GameObject* button = engine->Find(name);
        ASSERT_NE(button, nullptr) << name;
        row.push_back(button->GetComponent<eng::RectTransform>()->ScreenBounds());
    }
    setting->OnClickOther();
    // Eleven samples, from 0 to 1.0 s in steps of 0.1 s, follow the label over its whole rise.
    // Screen bounds are compared because label and buttons may have different parents.
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        for (const eng::Rect& button : row) {
            EXPECT_TRUE(label->ScreenBounds().Intersect(button).IsEmpty());
        }
        StepSeconds(0.1);
    }
}

TEST_F(Settings, TheExitPopupConfirmsOrGoesBackUnchanged) {
    OpenYard();
    OpenSettings();
    setting->OnClickExit();
    ASSERT_TRUE(Ui()->popupExit->ActiveSelf());
    auto* exit = Ui()->popupExit->GetComponentInChildren<PopupExit>(true);
    ASSERT_NE(exit, nullptr);
    exit->Close();
    EXPECT_FALSE(Ui()->popupExit->ActiveSelf());
    EXPECT_TRUE(Ui()->popupSetting->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
    // Yes leaves as the settings' quit does: saved, by the thank-you screen.
    setting->OnClickExit();
    exit->OnClickYes();
    StepFrames(2);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kThankyou);
    StepSeconds(6.0);
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(Settings, TheRateButtonOpensTheStorePageOfTheSettings) {
    std::vector<std::string> opened;
    // Records the address instead of opening it. The final comparison is with a list of one, so a
    // click that opened the page twice would fail too.
    engine->openUrl = [&opened](const std::string& url) { opened.push_back(url); };
    eng::AdSettings adSettings;
    adSettings.storeUrl = "https://store.example/quayforge";
    content::AdsSetup::Ensure(*engine, adSettings);
    OpenYard();
    auto* rate = Ui()->popupSetting->GetComponentInChildren<PopupRate>(true);
    ASSERT_NE(rate, nullptr);
    rate->OnClickRate();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/quayforge"});
}

// The quit button saves and shows the thank-you screen; map 0's saved state stays map 0's.
TEST_F(Settings, QuitSavesAndReachesTheThankYouSceneWithMapZerosStateIntact) {
    OpenYard();
    StepSeconds(30.0);  // some parts built and paid
    const int parts = *Game()->ShipPartsCompleted(0);
    ASSERT_GT(parts, 0);
    const double money = Ui()->state.moneyTotal;
    OpenSettings();
    setting->OnClickQuit();
    StepFrames(2);
    EXPECT_EQ(engine->scenes.ActiveSceneIndex(), content::SceneIndex::kThankyou);
    EXPECT_EQ(Game(), nullptr);
    EXPECT_EQ(store->GetInt("currentMap", -1), 0);
    EXPECT_NEAR(store->GetInt("numPartCompleted0", -1), parts, 1);
    EXPECT_NEAR(store->GetFloat("moneyTotal", -1.0f), static_cast<float>(money), 1000.0f);
    EXPECT_EQ(store->GetInt("numPartCompleted3", 0), 0);  // map 1's first zone untouched
    // The yard of map 0 loads again as it was.
    LoadingManager::Instance()->currentMap = 0;
    LoadScene(content::SceneIndex::kYardMap0);
    StepFrames(2);
    EXPECT_NEAR(*Game()->ShipPartsCompleted(0), parts, 1);
}

// The parameter tells whether the interstitial loads; the quit must come at the same time either
// way.
class ThankYou : public Settings, public ::testing::WithParamInterface<bool> {};

TEST_P(ThankYou, QuitsFiveSecondsAfterItStartsWithOrWithoutAnInterstitial) {
    const bool loaded = GetParam();
    eng::AdSettings adSettings;
    adSettings.loadDelaySeconds = 0.1f;
    adSettings.loadFailureRate = loaded ? 0.0f : 1.0f;
    adSettings.autoClose = true;
    AdWrapper* ads = content::AdsSetup::Ensure(*engine, adSettings);
    ASSERT_NE(ads, nullptr);
    ads->RequestInterstitial();
    StepSeconds(1.0);
    EXPECT_EQ(ads->IsInterstitialReady(), loaded);
    LoadScene(content::SceneIndex::kThankyou);
    StepFrames(1);
    EXPECT_EQ(ads->IsInterstitialReady(), false);  // shown, or there was none
    StepSeconds(4.9);
    EXPECT_FALSE(engine->QuitRequested());
    StepSeconds(0.2);
    EXPECT_TRUE(engine->QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Interstitial, ThankYou, ::testing::Bool());

// The battery saver follows the device until the player flips it; only a flip is stored, and a
// stored choice holds over a restart and whatever the device does.
TEST_F(Settings, TheBatterySaverIsAutomaticUntilFlippedAndKeepsTheChoice) {
    OpenYard();
    OpenSettings();
    EXPECT_FALSE(setting->imageSaverOn->ActiveSelf());
    EXPECT_TRUE(setting->imageSaverOff->ActiveSelf());
    EXPECT_FALSE(engine->framePolicy.SaverOn());

    // The device turned out slow while the popup was closed: it shows the saver taken.
    setting->OnClickClose();
    engine->framePolicy.slowDevice = true;
    OpenSettings();
    EXPECT_TRUE(setting->imageSaverOn->ActiveSelf());
    StepFrames(2);
    EXPECT_EQ(store->GetInt("batterySaver", -1), -1) << "stored only when flipped";

    setting->OnClickSaver();
    StepFrames(1);
    EXPECT_FALSE(engine->framePolicy.SaverOn()) << "off, though the device is slow";
    EXPECT_TRUE(setting->imageSaverOff->ActiveSelf());
    EXPECT_EQ(store->GetInt("batterySaver", -1), 0);
    setting->OnClickSaver();
    StepFrames(1);
    EXPECT_TRUE(setting->imageSaverOn->ActiveSelf());
    EXPECT_EQ(store->GetInt("batterySaver", -1), 1);

    Restart();
    LoadScene(content::SceneIndex::kYardMap0);
    StepSeconds(1.0);
    EXPECT_EQ(engine->framePolicy.saver, eng::FramePolicy::Saver::On);
    EXPECT_TRUE(engine->framePolicy.SaverOn());
}

}  // namespace
}  // namespace qf::test
