/*
 * Builds the panel that reports on a save code and asks before an import, then adds the two
 * buttons to the settings body that start an export or an import. One PopupSaveCode component on
 * the panel's root handles every press. The settings' buttons hold it by plain pointer, so the
 * panel has to live as long as they do.
 */
#include "content/ui/SaveCodePopupBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/settings/PopupSaveCode.hpp"

#include <functional>

namespace content {

namespace {

using W = HudWidgets;

// Places a button from the panel's bottom edge and returns its object, not the Button, so that the
// popup can show and hide it as a whole.
eng::GameObject* PanelButton(eng::Engine& e, eng::Transform* body, const char* name,
                             const char* text, glm::vec2 at, float width, const glm::vec4& color,
                             std::function<void()> onClick) {
    eng::RectTransform* rect = W::Box(e, name, body, {0.5f, 0.0f}, at, {width, 124.0f});
    W::LabelButton(e, rect, color, text, 56.0f, std::move(onClick));
    return rect->gameObject;
}

}  // namespace

void SaveCodePopupBuilder::Build(eng::Engine& e, eng::Transform* canvas,
                                 eng::Transform* settingsBody) {
    // Over the settings: made after them, so it draws above and takes the presses.
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupSaveCode", "Save code", 940.0f, 860.0f, {});
    auto* popup = frame.root->AddComponent<qf::PopupSaveCode>();
    popup->panel = frame.root;
    // The frame was given an empty close handler because the popup component needs the frame's
    // root first. The cross is added here instead, on the root's first child, so this depends on
    // the order in which Modal makes its children.
    W::CloseButton(e, &frame.root->transform.GetChild(0)->gameObject->transform,
                   [popup] { popup->OnClickClose(); });
    eng::RectTransform* message =
        W::Box(e, "Message", frame.body, {0.5f, 1.0f}, {0.0f, -20.0f}, {820.0f, 420.0f});
    popup->textMessage = W::Label(e, &message->gameObject->transform, "Text", "", 54.0f);
    popup->textMessage->wrap = true;
    // OK shares its place with the other two: it spans x -210 to 210, while Import spans -400 to
    // -20 and Cancel 20 to 400. Show either OK alone or the pair.
    popup->buttonOk = PanelButton(e, frame.body, "Ok", "OK", {0.0f, 30.0f}, 420.0f, W::kGreen,
                                  [popup] { popup->OnClickClose(); });
    popup->buttonConfirm = PanelButton(e, frame.body, "Import", "Import", {-210.0f, 30.0f}, 380.0f,
                                       W::kOrange, [popup] { popup->OnClickConfirm(); });
    popup->buttonCancel = PanelButton(e, frame.body, "Cancel", "Cancel", {210.0f, 30.0f}, 380.0f,
                                      W::kGreen, [popup] { popup->OnClickClose(); });

    // The two buttons in the settings, in the row under the others.
    for (int i = 0; i < 2; ++i) {
        eng::RectTransform* rect =
            W::Box(e, i == 0 ? "ExportSave" : "ImportSave", settingsBody, {0.5f, 1.0f},
                   {i == 0 ? -232.0f : 232.0f, kRowY}, {436.0f, 124.0f});
        // The two lambdas have different types, so each is wrapped in std::function to give the
        // conditional one common type.
        W::LabelButton(e, rect, W::kBlue, i == 0 ? "Export save" : "Import save", 56.0f,
                       i == 0 ? std::function<void()>([popup] { popup->OnClickExport(); })
                              : std::function<void()>([popup] { popup->OnClickImport(); }));
    }
}

}  // namespace content
