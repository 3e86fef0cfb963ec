#include "content/ui/CloudSavePopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/PopupCloudSave.hpp"

#include <functional>

namespace content {

namespace {

using W = HudWidgets;

eng::GameObject* PanelButton(eng::Engine& e, eng::Transform* body, const char* name, glm::vec2 at,
                             float width, const glm::vec4& color, std::function<void()> onClick,
                             eng::Text** caption) {
    eng::RectTransform* rect = W::Box(e, name, body, {0.5f, 0.0f}, at, {width, 124.0f});
    W::LabelButton(e, rect, color, name, 56.0f, std::move(onClick));
    if (eng::Transform* label = rect->gameObject->transform.Find("Label")) {
        *caption = label->gameObject->GetComponent<eng::Text>();
    }
    return rect->gameObject;
}

}  // namespace

void CloudSavePopupBuilder::Build(eng::Engine& e, eng::Transform* canvas,
                                  eng::Transform* settingsBody) {
    // Over the settings: made after them, so it draws above and takes the presses. The panel's
    // keeper stays active while the panel is hidden, to open it when a choice is owed.
    eng::GameObject* keeper = e.CreateGameObject("CloudSave", canvas);
    auto* popup = keeper->AddComponent<qf::PopupCloudSave>();
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupCloudSave", "Cloud save", 940.0f, 1100.0f, {});
    popup->panel = frame.root;
    W::CloseButton(e, &frame.root->transform.GetChild(0)->gameObject->transform,
                   [popup] { popup->OnClickClose(); });
    eng::RectTransform* message =
        W::Box(e, "Message", frame.body, {0.5f, 1.0f}, {0.0f, -20.0f}, {840.0f, 700.0f});
    popup->textMessage = W::Label(e, &message->gameObject->transform, "Text", "", 48.0f);
    popup->textMessage->wrap = true;
    popup->buttonFirst = PanelButton(
        e, frame.body, "First", {-210.0f, 30.0f}, 400.0f, W::kGreen,
        [popup] { popup->OnClickFirst(); }, &popup->textFirst);
    popup->buttonSecond = PanelButton(
        e, frame.body, "Second", {210.0f, 30.0f}, 400.0f, W::kBlue,
        [popup] { popup->OnClickSecond(); }, &popup->textSecond);
    frame.root->SetActive(false);

    eng::RectTransform* row =
        W::Box(e, "CloudSaveButton", settingsBody, {0.5f, 1.0f}, {kRowX, kRowY}, {436.0f, 124.0f});
    W::LabelButton(e, row, W::kGold, "Cloud save", 56.0f, [popup] { popup->OnClickOpen(); });
}

}  // namespace content
