#include "content/ui/FramePopupBuilder.hpp"

#include "content/ui/BottomMenuBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInParent.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PopupSlide.hpp"

namespace content {

namespace {

using W = HudWidgets;

constexpr float kTitleHeight = 130.0f;
// A menu card: the reference width less its margins, below the top bar.
constexpr float kMenuMargin = 24.0f;
constexpr float kMenuWidth = 1080.0f - 2.0f * kMenuMargin;
// Between the panel's edge and its body.
constexpr float kInset = 30.0f;
// Kept free around a modal panel on a screen too short for it.
constexpr float kModalMargin = HudWidgets::kCloseOverhang.y + 16.0f;
constexpr float kMenuTop = 360.0f;

// The panel's look, its title and close button, and the body: a window that clips and scrolls
// a content at least `contentHeight` tall (the height the body has on the reference screen), so
// that on a short screen the layout stays whole and scrolls rather than spilling out.
FramePopupBuilder::Frame Dress(eng::Engine& e, eng::RectTransform* root, eng::RectTransform* panel,
                               const std::string& title, std::function<void()> onClose,
                               float contentHeight, bool closeInside) {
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
        eng::Button* close = W::CloseButton(e, t, std::move(onClose));
        if (closeInside) {
            // In the title's row: a menu card's top edge meets the top bar's gift timer.
            close->gameObject->GetComponent<eng::RectTransform>()->SetAnchoredPosition(
                {-18.0f, -(kTitleHeight + 20.0f - W::kCloseSize) * 0.5f});
        }
    }
    eng::Transform* body = nullptr;
    if (contentHeight > 0.0f) {
        eng::ScrollView* view = eng::ScrollView::Create(e, "Window", t);
        auto* window = view->gameObject->GetComponent<eng::RectTransform>();
        window->Stretch(kInset, kInset, kInset, kTitleHeight + 20.0f);
        view->minContentHeight = contentHeight;
        eng::RectTransform* content = view->content.Get();
        content->gameObject->name = "Body";
        content->sizeDelta.y = contentHeight;
        body = &content->gameObject->transform;
    } else {
        eng::RectTransform* fill = W::Fill(e, "Body", t);
        fill->Stretch(kInset, kInset, kInset, kTitleHeight + 20.0f);
        body = &fill->gameObject->transform;
    }
    root->gameObject->SetActive(false);
    return {root->gameObject, body, t};
}

}  // namespace

const float FramePopupBuilder::kMenuBodyHeight =
    1920.0f - BottomMenuBuilder::kHeight - kMenuMargin - kMenuTop - kInset - (kTitleHeight + 20.0f);

FramePopupBuilder::Frame FramePopupBuilder::Menu(eng::Engine& e, eng::Transform* canvas,
                                                 const std::string& name, const std::string& title,
                                                 std::function<void()> onClose,
                                                 float contentHeight) {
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
    return Dress(e, root, panel, title, std::move(onClose), contentHeight, true);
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
    eng::FitInParent::Attach(panel, kModalMargin);
    return Dress(e, root, panel, title, std::move(onClose),
                 height - kInset - (kTitleHeight + 20.0f), false);
}

eng::Transform* FramePopupBuilder::BodyOf(eng::GameObject* root) {
    eng::Transform* panel = root ? root->transform.Find("Panel") : nullptr;
    if (!panel) {
        return nullptr;
    }
    if (eng::Transform* window = panel->Find("Window")) {
        if (eng::Transform* viewport = window->Find("Viewport")) {
            return viewport->Find("Body");
        }
    }
    return panel->Find("Body");
}

}  // namespace content
