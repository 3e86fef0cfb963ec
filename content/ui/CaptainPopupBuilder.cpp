/*
 * Builds the captain popup under the canvas and hands PopupCaptain the pieces it changes later:
 * the panel, title, portraits, text lines, hire button and badge. The caller supplies that
 * PopupCaptain, and the button callbacks keep its raw pointer, so it must outlive the buttons. The
 * three text lines start empty and the panel starts below its resting place, for the popup to fill
 * and move. GameUIManager receives the finished root at the end.
 */
#include "content/ui/CaptainPopupBuilder.hpp"

#include "content/ui/CrewPortrait.hpp"
#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/yard/CaptainTemplate.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInParent.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/ui/PopupSlide.hpp"

#include <utility>

namespace content {

namespace {

using W = HudWidgets;

constexpr float kWidth = 900.0f;
constexpr float kHeight = 1010.0f;
// A little below the middle: a lesson hint under the top bar stays clear of the title and of
// the face.
constexpr float kRestY = -110.0f;

// Makes an empty line, 100 units narrower than the panel, hung y units from the top of the body,
// and returns its text so the popup can fill it.
eng::Text* Line(eng::Engine& e, eng::Transform* body, const char* name, float y, float height,
                float size, const glm::vec4& color) {
    eng::RectTransform* rect =
        W::Box(e, name, body, {0.5f, 1.0f}, {0.0f, y}, {kWidth - 100.0f, height});
    return W::Label(e, &rect->gameObject->transform, "Text", "", size, color);
}

}  // namespace

void CaptainPopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui,
                                qf::PopupCaptain* popup) {
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupCaptain", "Captain", kWidth, kHeight, {});
    eng::Transform* panel = frame.panel;
    // This popup slides its panel itself, from out of view below.
    if (auto* slide = panel->gameObject->GetComponent<qf::PopupSlide>()) {
        slide->SetEnabled(false);
    }
    auto* rect = panel->gameObject->GetComponent<eng::RectTransform>();
    rect->SetAnchoredPosition({0.0f, kRestY - qf::PopupCaptain::kSlide});
    if (auto* fit = panel->gameObject->GetComponent<eng::FitInParent>()) {
        // The fit gets the resting place without kSlide: the panel's present position is only the
        // start of its slide.
        fit->restOffset = {0.0f, kRestY};
    }
    popup->panelCaptain = panel->gameObject;
    if (eng::Transform* title = panel->Find("Title")) {
        popup->textTitle = title->Find("Text")->gameObject->GetComponent<eng::Text>();
    }
    popup->buttonClose = W::CloseButton(e, panel, [popup] { popup->OnClose(); })->gameObject;

    // Both portraits take the same spot, so only one should show at a time. The pairs hold
    // pointers, so the loop writes straight into the popup's own fields; the coats are non-null
    // because neither portrait is a silhouette.
    for (auto [look, role] : {std::pair{&popup->lookForeman, CrewPortrait::Role::Foreman},
                              std::pair{&popup->lookCaptain, CrewPortrait::Role::Captain}}) {
        CrewPortrait::Look built =
            CrewPortrait::Build(e, frame.body, {0.5f, 1.0f}, {0.0f, 0.0f}, 330.0f, role, false);
        look->root = built.root;
        look->coat = built.coat;
    }
    popup->listTypeColors.assign(qf::CaptainTemplate::kCoatColors.begin(),
                                 qf::CaptainTemplate::kCoatColors.end());
    // The offsets stack the lines without gaps: the name starts at -350 and is 100 high, so the
    // boost starts at -450 and the hint at -550.
    popup->textCaptainName = Line(e, frame.body, "Name", -350.0f, 100.0f, 72.0f, W::kWhite);
    popup->textCaptainBoost = Line(e, frame.body, "Boost", -450.0f, 100.0f, 80.0f, W::kGold);
    popup->textBoostHint = Line(e, frame.body, "Hint", -550.0f, 80.0f, 44.0f, W::kWhite);

    eng::RectTransform* hire =
        W::Box(e, "Hire", frame.body, {0.5f, 0.0f}, {0.0f, 20.0f}, {460.0f, 150.0f});
    popup->buttonHire = W::LabelButton(e, hire, W::kGreen, "Hire - free", 66.0f,
                                       [popup] { popup->OnClickHireCaptain(); });
    // The badge has the same box as the hire button and starts hidden, so swapping the two leaves
    // the layout unchanged.
    eng::RectTransform* hired =
        W::Box(e, "Hired", frame.body, {0.5f, 0.0f}, {0.0f, 20.0f}, {460.0f, 150.0f});
    W::Panel(hired, W::kGrey, 36.0f, 6.0f)->raycastTarget = false;
    W::Label(e, &hired->gameObject->transform, "Text", "Hired", 66.0f);
    hired->gameObject->SetActive(false);
    popup->imageHired = hired->gameObject;

    ui->popupCaptain = frame.root;
}

}  // namespace content
