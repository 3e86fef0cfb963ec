/*
 * Builds the two popups that pay out coins, the level reward and the income of the time away. Both
 * use the same pieces: Caption for the text, Amount for the coin and its number, Collects for the
 * three buttons. Build stores each popup's root and amount text in GameUIManager and sends the six
 * clicks to PopupLevelUp, which handles the offline income as well. That object has to live as
 * long as the buttons do, since their handlers hold a plain pointer to it.
 */
#include "content/ui/RewardPopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"

#include <functional>

namespace content {

namespace {

using W = HudWidgets;

// A big amount with a coin in front of it, in the middle of the body.
eng::Text* Amount(eng::Engine& e, eng::Transform* body, float y) {
    // In the row of 700 the coin spans 40 to 160, and the text box, 520 wide and ending at 680,
    // starts at 160, so the two meet without overlapping.
    eng::RectTransform* row = W::Box(e, "Amount", body, {0.5f, 0.5f}, {0.0f, y}, {700.0f, 150.0f});
    W::Coin(e, &row->gameObject->transform, {0.0f, 0.5f}, {40.0f, 0.0f}, 120.0f);
    eng::RectTransform* text = W::Box(e, "Text", &row->gameObject->transform, {1.0f, 0.5f},
                                      {-20.0f, 0.0f}, {520.0f, 150.0f});
    // The 0 stands until the amount is set through the returned text.
    return W::Label(e, &text->gameObject->transform, "Label", "0", 120.0f);
}

// The three collects side by side along the bottom of the body.
void Collects(eng::Engine& e, eng::Transform* body, std::function<void()> one,
              std::function<void()> two, std::function<void()> five) {
    struct Choice {
        const char* name;
        const char* text;
        glm::vec4 color;
        float x;
        std::function<void()> click;
    };
    // Evenly spaced over the 840 wide body: 300 + 190 + 190 with four gaps of 40.
    Choice choices[] = {{"Collect", "Collect", W::kGreen, -230.0f, std::move(one)},
                        {"Collect2", "x2", W::kBlue, 55.0f, std::move(two)},
                        {"Collect5", "x5", W::kOrange, 285.0f, std::move(five)}};
    // The x values are centres: the buttons span -380 to -80, -40 to 150 and 190 to 380 in a body
    // that runs from -420 to 420. The entries are taken by changeable reference, because each
    // click is moved out of its entry.
    for (Choice& c : choices) {
        // The sign of x marks the plain collect, so moving a multiplied button left of the middle
        // would turn it into a wide one without the video mark.
        const bool plain = c.x < 0.0f;
        const float width = plain ? 300.0f : 190.0f;
        eng::RectTransform* rect =
            W::Box(e, c.name, body, {0.5f, 0.0f}, {c.x, 10.0f}, {width, 140.0f});
        if (plain) {
            W::LabelButton(e, rect, c.color, c.text, 62.0f, std::move(c.click));
            continue;
        }
        // The multiplied collects pay after a watched advertisement: the video mark says so.
        W::Button(rect, c.color, std::move(c.click));
        W::Icon(W::Box(e, "Video", &rect->gameObject->transform, {0.0f, 0.5f}, {18.0f, 0.0f},
                       {62.0f, 62.0f}),
                eng::Icon::kVideo);
        // The text box starts at 190 - 10 - 100 = 80, just where the video mark ends (18 + 62).
        eng::RectTransform* text = W::Box(e, "Text", &rect->gameObject->transform, {1.0f, 0.5f},
                                          {-10.0f, 0.0f}, {100.0f, 120.0f});
        W::Label(e, &text->gameObject->transform, "Label", c.text, 58.0f);
    }
}

void Caption(eng::Engine& e, eng::Transform* body, const char* text, float y, float size) {
    // Room for two lines: a long caption wraps rather than running past the panel.
    eng::RectTransform* rect =
        W::Box(e, "Caption", body, {0.5f, 0.5f}, {0.0f, y}, {780.0f, 130.0f});
    W::Label(e, &rect->gameObject->transform, "Text", text, size)->wrap = true;
}

}  // namespace

void RewardPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui,
                               qf::PopupLevelUp* handlers) {
    FramePopupBuilder::Frame level =
        FramePopupBuilder::Modal(e, canvas, "PopupLevelUp", "Level up!", 900.0f, 820.0f, {});
    eng::RectTransform* star =
        W::Box(e, "Star", level.body, {0.5f, 1.0f}, {0.0f, 0.0f}, {170.0f, 170.0f});
    W::Icon(star, W::kIconStar, W::kGold);
    Caption(e, level.body, "Your reward", 30.0f, 56.0f);
    ui->textLevelReward = Amount(e, level.body, -90.0f);
    Collects(
        e, level.body, [handlers] { handlers->OnClickCollectReward(); },
        [handlers] { handlers->OnClickx2Reward(); }, [handlers] { handlers->OnClickx5Reward(); });
    ui->popupLevelUp = level.root;

    // Same panel size and order of parts as the level popup, but the clicks go to the offline
    // handlers, which must not be mixed up with the level reward's.
    FramePopupBuilder::Frame away =
        FramePopupBuilder::Modal(e, canvas, "PopupEarning", "Welcome back!", 900.0f, 820.0f, {});
    eng::RectTransform* clock =
        W::Box(e, "Clock", away.body, {0.5f, 1.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    W::Icon(clock, W::kIconClock, W::kGold);
    Caption(e, away.body, "While you were away your yard earned", 72.0f, W::kMinTextSize);
    ui->offlineIncome = Amount(e, away.body, -80.0f);
    Collects(
        e, away.body, [handlers] { handlers->CollectOfflineIncome(); },
        [handlers] { handlers->OnClickx2OfflineIncome(); },
        [handlers] { handlers->OnClickx5OfflineIncome(); });
    ui->popupEarning = away.root;
}

}  // namespace content
