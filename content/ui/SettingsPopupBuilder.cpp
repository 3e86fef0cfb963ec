#include "content/ui/SettingsPopupBuilder.hpp"

#include "content/audio/YardMusic.hpp"
#include "content/audio/YardSounds.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSynth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/StartOrder.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/settings/PopupSetting.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/ui/PopupExit.hpp"
#include "game/ui/PopupRate.hpp"

#include <functional>
#include <string>

namespace content {

namespace {

using W = HudWidgets;

const glm::vec4 kOff{0.46f, 0.48f, 0.56f, 1.0f};

// One switch row: an icon and a name on the left, the on and off pills on the right; the whole
// row is the button.
void SwitchRow(eng::Engine& e, eng::Transform* body, const char* name, uint32_t icon, float y,
               std::function<void()> onClick, eng::GameObject** on, eng::GameObject** off) {
    eng::RectTransform* row = W::Box(e, name, body, {0.5f, 1.0f}, {0.0f, y}, {900.0f, 108.0f});
    W::Button(row, W::kRow, std::move(onClick), 30.0f);
    eng::Transform* t = &row->gameObject->transform;
    eng::RectTransform* glyph = W::Box(e, "Icon", t, {0.0f, 0.5f}, {30.0f, 0.0f}, {80.0f, 80.0f});
    W::Icon(glyph, icon, W::kInk)->raycastTarget = false;
    eng::RectTransform* caption =
        W::Box(e, "Caption", t, {0.0f, 0.5f}, {130.0f, 0.0f}, {480.0f, 100.0f});
    eng::Text* text = W::CardLabel(e, &caption->gameObject->transform, "Text", name, 58.0f);
    text->alignment = eng::TextAlign::MiddleLeft;
    for (int state = 0; state < 2; ++state) {
        eng::RectTransform* pill =
            W::Box(e, state == 0 ? "On" : "Off", t, {1.0f, 0.5f}, {-24.0f, 0.0f}, {220.0f, 84.0f});
        W::Panel(pill, state == 0 ? W::kGreen : kOff, 42.0f, 5.0f)->raycastTarget = false;
        W::Label(e, &pill->gameObject->transform, "Text", state == 0 ? "ON" : "OFF", 50.0f);
        *(state == 0 ? on : off) = pill->gameObject;
    }
}

eng::Button* WideButton(eng::Engine& e, eng::Transform* body, const char* name, const char* text,
                        glm::vec2 at, float width, const glm::vec4& color,
                        std::function<void()> onClick) {
    eng::RectTransform* rect = W::Box(e, name, body, {0.5f, 1.0f}, at, {width, 124.0f});
    return W::LabelButton(e, rect, color, text, 56.0f, std::move(onClick));
}

}  // namespace

void SettingsPopupBuilder::Build(eng::Engine& e, eng::Transform* body, qf::GameUIManager* ui) {
    auto* setting = body->gameObject->AddComponent<qf::PopupSetting>();
    setting->hud = ui->HudRef();
    auto* rate = body->gameObject->AddComponent<qf::PopupRate>();
    // Four switches in the room three had, above the rate button.
    SwitchRow(
        e, body, "Music", eng::Icon::kMusic, -4.0f, [setting] { setting->OnClickMusic(); },
        &setting->imageMusicOn, &setting->imageMusicOff);
    SwitchRow(
        e, body, "Sound", eng::Icon::kVolumeUp, -124.0f, [setting] { setting->OnClickSound(); },
        &setting->imageSoundOn, &setting->imageSoundOff);
    SwitchRow(
        e, body, "Notifications", eng::Icon::kClock, -244.0f, [setting] { setting->OnClickNoti(); },
        &setting->imageNotiOn, &setting->imageNotiOff);
    SwitchRow(
        e, body, "Battery saver", eng::Icon::kBolt, -364.0f, [setting] { setting->OnClickSaver(); },
        &setting->imageSaverOn, &setting->imageSaverOff);

    // One primary action (green) and one secondary style (blue) for the rest; the save's
    // buttons stand together under their own header.
    WideButton(e, body, "Rate", "Rate us", {-232.0f, -500.0f}, 436.0f, W::kGreen,
               [rate] { rate->OnClickRate(); });
    WideButton(e, body, "More", "More games", {232.0f, -500.0f}, 436.0f, W::kBlue,
               [setting] { setting->OnClickOther(); });
    // One way out, asked first: the confirmation's yes saves and says goodbye.
    WideButton(e, body, "Quit", "Quit", {0.0f, -640.0f}, 900.0f, W::kBlue,
               [setting] { setting->OnClickExit(); });
    eng::RectTransform* header =
        W::Box(e, "SaveHeader", body, {0.5f, 1.0f}, {0.0f, -782.0f}, {900.0f, 64.0f});
    W::Label(e, &header->gameObject->transform, "Text", "Your save", 56.0f, W::kGold);

    // The coming-soon message rises from just over the More games caption across the quit and
    // exit row (it starts 100 under its box's top edge): clear of the save code's row under the
    // buttons, and of the bottom menu, which would hide its start.
    eng::RectTransform* soon =
        W::Box(e, "ComingSoon", body, {0.5f, 1.0f}, {0.0f, -717.0f}, {900.0f, 90.0f});
    setting->textComingSoon =
        W::Label(e, &soon->gameObject->transform, "Text", "Coming soon!", 60.0f, W::kGold);
    setting->textComingSoon->gameObject->SetActive(false);
}

void SettingsPopupBuilder::BuildExit(eng::Engine& e, eng::Transform* body,
                                     const eng::WeakRef<qf::YardHud>& hud,
                                     qf::PopupSetting* setting) {
    auto* exit = body->gameObject->AddComponent<qf::PopupExit>();
    exit->hud = hud;
    if (setting) {
        exit->onConfirm = [setting] { setting->OnClickQuit(); };
    }
    eng::RectTransform* question =
        W::Box(e, "Question", body, {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 300.0f});
    W::Label(e, &question->gameObject->transform, "Text", "Leave the shipyard? Your yard is saved.",
             64.0f)
        ->wrap = true;
    // Staying is the loud choice; leaving is the quieter one, and the only other way out of
    // this question (no close cross beside them).
    for (eng::Transform* up = body->Parent(); up; up = up->Parent()) {
        if (eng::Transform* close = up->Find("Close")) {
            close->gameObject->SetActive(false);
            break;
        }
    }
    WideButton(e, body, "Yes", "Yes", {-210.0f, -560.0f}, 380.0f, W::kBlue,
               [exit] { exit->OnClickYes(); });
    WideButton(e, body, "No", "No", {210.0f, -560.0f}, 380.0f, W::kGreen,
               [exit] { exit->Close(); });
}

void SettingsPopupBuilder::BuildSound(eng::Engine& e, eng::Transform* holder,
                                      qf::GameUIManager* ui) {
    eng::GameObject* object = e.CreateGameObject("SoundManager", holder);
    auto* sound = object->AddComponent<qf::SoundManager>();
    if (ui) {
        sound->hud = ui->HudRef();
    }
    sound->executionOrder = qf::StartOrder::kRest;
    sound->soundSource = ui ? ui->soundEffects : nullptr;
    if (!sound->soundSource) {
        sound->soundSource = object->AddComponent<eng::AudioSource>();
    }
    const YardSounds& clips = YardSounds::Get();
    sound->collectClick = ui && ui->collectClip ? ui->collectClip : clips.coin;
    sound->tapClip = clips.click;
    sound->hammerClip = clips.hammer;
    sound->levelUpClip = clips.levelUp;
    sound->craneClip = clips.craneHum;
    sound->purchaseClip = clips.purchase;
    sound->launchClip = clips.launch;
    sound->saleClip = clips.sale;
    sound->rewardClip = clips.reward;

    eng::GameObject* music = e.CreateGameObject("Music", holder);
    auto* bed = music->AddComponent<eng::AudioSource>();
    bed->makeStream = &content::YardMusic::Make;
    bed->SetVolume(0.0f);  // the sound manager sets it from the saved switch when it starts
    bed->playOnEnable = true;
    sound->musicBGSource = bed;
}

}  // namespace content
