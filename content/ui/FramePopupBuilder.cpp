#include "content/ui/FramePopupBuilder.hpp"

#include "content/ui/BottomMenuBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PopupSlide.hpp"

namespace content {

namespace {

using W = HudWidgets;

constexpr float kTitleHeight = 130.0f;
// A menu card: the reference width less its margins, below the top bar.
constexpr float kMenuMargin = 24.0f;
constexpr float kMenuWidth = 1080.0f - 2.0f * kMenuMargin;
constexpr float kMenuTop = 360.0f;

FramePopupBuilder::Frame Dress(eng::Engine& e, eng::RectTransform* root, eng::RectTransform* panel,
                               const std::string& title, std::function<void()> onClose) {
    W::Panel(panel, W::kPanel, 48.0f, 7.0f);
    panel->gameObject->AddComponent<qf::PopupSlide>();
    eng::Transform* t = &panel->gameObject->transform;
    eng::RectTransform* header = eng::RectTransform::Create(e, "Title", t);
    header->anchorMin = {0.0f, 1.0f};
    header->anchorMax = {1.0f, 1.0f};
    header->pivot = {0.5f, 1.0f};
    header->sizeDelta = {-40.0f, kTitleHeight};
    header->SetAnchoredPosition({0.0f, -10.0f});
    W::Label(e, &header->gameObject->transform, "Text", title, 78.0f, W::kGold);
    if (onClose) {
        W::CloseButton(e, t, std::move(onClose));
    }
    eng::RectTransform* body = W::Fill(e, "Body", t, 30.0f);
    body->Stretch(30.0f, 30.0f, 30.0f, kTitleHeight + 20.0f);
    root->gameObject->SetActive(false);
    return {root->gameObject, &body->gameObject->transform};
}

}  // namespace

FramePopupBuilder::Frame FramePopupBuilder::Menu(eng::Engine& e, eng::Transform* canvas,
                                                 const std::string& name, const std::string& title,
                                                 std::function<void()> onClose) {
    eng::RectTransform* root = W::Fill(e, name, canvas);
    root->Stretch(0.0f, BottomMenuBuilder::kHeight, 0.0f, 0.0f);
    // Beside the card on a wide screen the yard shows; a tap there closes the menu, as the
    // close button does, rather than reaching a workshop behind it.
    eng::RectTransform* outside = W::Fill(e, "Outside", &root->gameObject->transform);
    outside->Stretch(0.0f, 0.0f, 0.0f, kMenuTop);
    outside->gameObject->AddComponent<eng::Image>()->color = glm::vec4(0.0f);
    if (onClose) {
        outside->gameObject->AddComponent<eng::Button>()->onClick.AddListener(onClose);
    }
    // A phone-wide card, centred: the canvas is never narrower than the reference width, so
    // on a phone it fills the width and on a landscape window it stays a card.
    eng::RectTransform* panel = W::Fill(e, "Panel", &root->gameObject->transform);
    panel->anchorMin = {0.5f, 0.0f};
    panel->anchorMax = {0.5f, 1.0f};
    panel->sizeDelta = {kMenuWidth, -(kMenuMargin + kMenuTop)};
    panel->SetAnchoredPosition({0.0f, (kMenuMargin - kMenuTop) * 0.5f});
    return Dress(e, root, panel, title, std::move(onClose));
}

FramePopupBuilder::Frame FramePopupBuilder::Modal(eng::Engine& e, eng::Transform* canvas,
                                                  const std::string& name, const std::string& title,
                                                  float width, float height,
                                                  std::function<void()> onClose) {
    eng::RectTransform* root = W::Fill(e, name, canvas);
    auto* dim = root->gameObject->AddComponent<eng::Image>();
    dim->color = W::kDim;
    eng::RectTransform* panel = W::Box(e, "Panel", &root->gameObject->transform, {0.5f, 0.5f},
                                       {0.0f, 0.0f}, {width, height});
    return Dress(e, root, panel, title, std::move(onClose));
}

}  // namespace content
