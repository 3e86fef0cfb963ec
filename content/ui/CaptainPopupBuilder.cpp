#include "content/ui/CaptainPopupBuilder.hpp"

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

namespace content {

namespace {

using W = HudWidgets;

constexpr float kWidth = 900.0f;
constexpr float kHeight = 1010.0f;
// A little below the middle: a lesson hint under the top bar stays clear of the title and of
// the face.
constexpr float kRestY = -110.0f;

eng::Image* Shape(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec2 pos,
                  glm::vec2 size, const glm::vec4& color, bool round, float radius = 0.0f) {
    eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, pos, size);
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->color = color;
    image->shape = round ? eng::ImageShape::Circle : eng::ImageShape::RoundedRect;
    image->cornerRadius = radius;
    image->outlineColor = W::kOutline;
    image->outlineWidth = 5.0f;
    image->raycastTarget = false;
    return image;
}

// A captain's bust drawn from shapes: the coat takes the colour of the boost.
eng::Image* Portrait(eng::Engine& e, eng::Transform* body) {
    eng::RectTransform* frame =
        W::Box(e, "Portrait", body, {0.5f, 1.0f}, {0.0f, 0.0f}, {330.0f, 330.0f});
    eng::Transform* t = &frame->gameObject->transform;
    Shape(e, t, "Back", {0, 0}, {330.0f, 330.0f}, {0.55f, 0.80f, 0.98f, 1.0f}, true);
    eng::Image* coat = Shape(e, t, "Coat", {0.0f, -105.0f}, {230.0f, 130.0f},
                             qf::CaptainTemplate::kCoatColors[0], false, 50.0f);
    Shape(e, t, "Buttons", {0.0f, -105.0f}, {22.0f, 90.0f}, {1.0f, 0.80f, 0.16f, 1.0f}, false,
          11.0f);
    Shape(e, t, "Head", {0.0f, 20.0f}, {140.0f, 140.0f}, {0.96f, 0.78f, 0.62f, 1.0f}, true);
    Shape(e, t, "Cap", {0.0f, 95.0f}, {170.0f, 56.0f}, {0.98f, 0.98f, 0.96f, 1.0f}, false, 24.0f);
    Shape(e, t, "Band", {0.0f, 72.0f}, {150.0f, 16.0f}, {1.0f, 0.80f, 0.16f, 1.0f}, false, 6.0f);
    Shape(e, t, "Peak", {0.0f, 58.0f}, {150.0f, 20.0f}, {0.10f, 0.12f, 0.20f, 1.0f}, false, 8.0f);
    return coat;
}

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
        fit->restOffset = {0.0f, kRestY};
    }
    popup->panelCaptain = panel->gameObject;
    if (eng::Transform* title = panel->Find("Title")) {
        popup->textTitle = title->Find("Text")->gameObject->GetComponent<eng::Text>();
    }
    popup->buttonClose = W::CloseButton(e, panel, [popup] { popup->OnClose(); })->gameObject;

    popup->imageCoat = Portrait(e, frame.body);
    popup->listTypeColors.assign(qf::CaptainTemplate::kCoatColors.begin(),
                                 qf::CaptainTemplate::kCoatColors.end());
    popup->textCaptainName = Line(e, frame.body, "Name", -350.0f, 100.0f, 72.0f, W::kWhite);
    popup->textCaptainBoost = Line(e, frame.body, "Boost", -450.0f, 100.0f, 80.0f, W::kGold);
    popup->textBoostHint = Line(e, frame.body, "Hint", -550.0f, 80.0f, 44.0f, W::kWhite);

    eng::RectTransform* hire =
        W::Box(e, "Hire", frame.body, {0.5f, 0.0f}, {0.0f, 20.0f}, {460.0f, 150.0f});
    popup->buttonHire = W::LabelButton(e, hire, W::kGreen, "Hire - free", 66.0f,
                                       [popup] { popup->OnClickHireCaptain(); });
    eng::RectTransform* hired =
        W::Box(e, "Hired", frame.body, {0.5f, 0.0f}, {0.0f, 20.0f}, {460.0f, 150.0f});
    W::Panel(hired, W::kGrey, 36.0f, 6.0f)->raycastTarget = false;
    W::Label(e, &hired->gameObject->transform, "Text", "Hired", 66.0f);
    hired->gameObject->SetActive(false);
    popup->imageHired = hired->gameObject;

    ui->popupCaptain = frame.root;
}

}  // namespace content
