/*
 * Makes the rectangles, images, texts and buttons that the HUD's panels are put together from. Box
 * and Fill create a rectangle; Panel, Icon and ShareIcon draw on one the caller already has. The
 * larger pieces stack these: Button paints a Panel and makes it pressable, and LabelButton and
 * CloseButton add a label or a cross on top. Labels and icons take no pointer hits, so a press on
 * them reaches the button beneath. No state is kept between calls beyond the constant colours.
 */
#include "content/ui/HudWidgets.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace content {

const glm::vec4 HudWidgets::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 HudWidgets::kOutline{0.09f, 0.13f, 0.24f, 1.0f};
const glm::vec4 HudWidgets::kPanel{0.16f, 0.36f, 0.78f, 1.0f};
const glm::vec4 HudWidgets::kPanelLight{0.33f, 0.62f, 0.98f, 1.0f};
const glm::vec4 HudWidgets::kRow{0.95f, 0.97f, 1.0f, 1.0f};
const glm::vec4 HudWidgets::kGreen{0.27f, 0.80f, 0.32f, 1.0f};
const glm::vec4 HudWidgets::kOrange{1.0f, 0.60f, 0.12f, 1.0f};
const glm::vec4 HudWidgets::kBlue{0.20f, 0.55f, 0.95f, 1.0f};
const glm::vec4 HudWidgets::kGold{1.0f, 0.82f, 0.16f, 1.0f};
// Equal to kOutline but a separate constant, so changing the outline leaves the text on cards as
// it is.
const glm::vec4 HudWidgets::kInk{0.09f, 0.13f, 0.24f, 1.0f};
const glm::vec4 HudWidgets::kInkGold{0.60f, 0.34f, 0.0f, 1.0f};
const glm::vec4 HudWidgets::kShare{0.56f, 0.36f, 0.92f, 1.0f};
const glm::vec4 HudWidgets::kGrey{0.45f, 0.48f, 0.55f, 0.85f};
// An alpha of 0.55 lets 45% of the scene show through the dimming behind a modal frame.
const glm::vec4 HudWidgets::kDim{0.02f, 0.04f, 0.10f, 0.55f};
const glm::vec4 HudWidgets::kSlate{0.33f, 0.37f, 0.46f, 1.0f};
// Multiplied channel by channel: kGreen's 0.27, 0.80, 0.32 turns into about 0.14, 0.42, 0.19.
const glm::vec4 HudWidgets::kDisabledTint{0.50f, 0.52f, 0.58f, 1.0f};

// On a 640 by 360 screen, fitting a 1080 by 1920 reference would give a scale of 0.19. The
// readable scale of 1/3 replaces it and leaves a canvas of 1920 by 1080 units, just meeting the
// minimum height.
void HudWidgets::FitScreen(eng::Canvas* canvas) {
    canvas->fitReference = true;
    canvas->minimumScale = kReadableScale;
    canvas->minimumSize = {1080.0f, 1080.0f};
}

eng::RectTransform* HudWidgets::Box(eng::Engine& engine, const std::string& name,
                                    eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                                    glm::vec2 size) {
    eng::RectTransform* rect = eng::RectTransform::Create(engine, name, parent);
    rect->anchorMin = rect->anchorMax = anchor;
    // With the pivot on the anchor, a box at {1, 1} and offset zero sits inside its parent's
    // top-right corner, touching both edges. A negative x moves it inwards.
    rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(pos);
    return rect;
}

eng::RectTransform* HudWidgets::Fill(eng::Engine& engine, const std::string& name,
                                     eng::Transform* parent, float margin) {
    eng::RectTransform* rect = eng::RectTransform::Create(engine, name, parent);
    rect->Stretch(margin, margin, margin, margin);
    return rect;
}

// Adds a new Image on each call, so give it a rectangle that has none yet.
eng::Image* HudWidgets::Panel(eng::RectTransform* rect, const glm::vec4& color, float radius,
                              float outline) {
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->shape = eng::ImageShape::RoundedRect;
    image->cornerRadius = radius;
    image->color = color;
    image->outlineColor = kOutline;
    image->outlineWidth = outline;
    return image;
}

eng::Text* HudWidgets::Label(eng::Engine& engine, eng::Transform* parent, const std::string& name,
                             const std::string& text, float size, const glm::vec4& color) {
    eng::RectTransform* rect = Fill(engine, name, parent);
    // Raised before the outline is worked out, so the outline follows the size really used: a
    // request for 40 becomes 52, with an outline of 4.16.
    size = std::max(size, kMinTextSize);
    auto* label = rect->gameObject->AddComponent<eng::Text>(text, size);
    label->color = color;
    label->bold = true;
    label->outlineColor = kOutline;
    label->outlineWidth = size * 0.08f;
    // Otherwise the text, which fills its parent, could take the presses meant for a button under
    // it.
    label->raycastTarget = false;
    label->wrap = false;
    return label;
}

eng::Text* HudWidgets::CardLabel(eng::Engine& engine, eng::Transform* parent,
                                 const std::string& name, const std::string& text, float size,
                                 const glm::vec4& color) {
    eng::Text* label = Label(engine, parent, name, text, size, color);
    // Label has already set an outline for its size; this has to come after that call.
    label->outlineWidth = 0.0f;
    return label;
}

eng::Sprite HudWidgets::IconSprite(uint32_t codePoint, float size) {
    eng::Sprite sprite;
    sprite.icon = codePoint;
    sprite.nativeSize = {size, size};
    return sprite;
}

// The parts scale with the coin, down to a minimum outline. At size 100 the rim is 5 and the mark
// 58; at size 40 the rim stays at 3, not 2, and the mark is about 23.
eng::RectTransform* HudWidgets::Coin(eng::Engine& engine, eng::Transform* parent, glm::vec2 anchor,
                                     glm::vec2 pos, float size) {
    eng::RectTransform* coin = Box(engine, "Coin", parent, anchor, pos, {size, size});
    auto* disc = coin->gameObject->AddComponent<eng::Image>();
    disc->shape = eng::ImageShape::Circle;
    disc->color = kGold;
    disc->outlineColor = kOutline;
    disc->outlineWidth = std::max(3.0f, size * 0.05f);
    disc->raycastTarget = false;
    eng::RectTransform* mark = Box(engine, "Mark", &coin->gameObject->transform, {0.5f, 0.5f},
                                   {0.0f, 0.0f}, {size * 0.58f, size * 0.58f});
    // Replaces the fixed outline of 3 that Icon sets, which would be heavy on a small coin.
    Icon(mark, kIconUsd)->outlineWidth = std::max(2.0f, size * 0.02f);
    return coin;
}

eng::Image* HudWidgets::Icon(eng::RectTransform* rect, uint32_t codePoint, const glm::vec4& color) {
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    // sizeDelta.y is the real height only where the anchors coincide, as Box makes them. On a
    // stretched rectangle it is a difference from the parent's size, so pass a Box here.
    image->sprite = IconSprite(codePoint, rect->sizeDelta.y);
    image->color = color;
    image->outlineColor = kOutline;
    image->outlineWidth = 3.0f;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Like Icon, reads its height from sizeDelta.y and so needs a rectangle of fixed size. At a height
// of 100 the white disc has a rim of 6 and the pie is inset by 6 to leave that rim visible.
void HudWidgets::ShareIcon(eng::Engine& engine, eng::RectTransform* rect) {
    auto* disc = rect->gameObject->AddComponent<eng::Image>();
    disc->shape = eng::ImageShape::Circle;
    disc->color = kWhite;
    disc->outlineColor = kOutline;
    disc->outlineWidth = std::max(3.0f, rect->sizeDelta.y * 0.06f);
    disc->raycastTarget = false;
    eng::RectTransform* pie =
        Fill(engine, "Pie", &rect->gameObject->transform, rect->sizeDelta.y * 0.06f);
    auto* slices = pie->gameObject->AddComponent<eng::Image>();
    slices->shape = eng::ImageShape::Circle;
    slices->color = kShare;
    slices->fillMethod = eng::FillMethod::Radial360;
    slices->fillOrigin = eng::FillOrigin::Top;
    // Three quarters are filled, and the white disc showing through the last quarter is the
    // missing slice.
    slices->SetFillAmount(0.75f);
    slices->raycastTarget = false;
}

// Puts both the Image and the Button on the rectangle itself, so the rectangle must not be one
// that already went through Panel.
eng::Button* HudWidgets::Button(eng::RectTransform* rect, const glm::vec4& color,
                                std::function<void()> onClick, float radius) {
    Panel(rect, color, radius, 5.0f);
    auto* button = rect->gameObject->AddComponent<eng::Button>();
    // Off, a button darkens rather than fading: its white label stays above 4.5:1 on every
    // face colour.
    button->disabledColor = kDisabledTint;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

eng::Button* HudWidgets::LabelButton(eng::Engine& engine, eng::RectTransform* rect,
                                     const glm::vec4& color, const std::string& text, float size,
                                     std::function<void()> onClick) {
    eng::Button* button = Button(rect, color, std::move(onClick));
    // White letters vanish on a light face (gold): those get dark ink.
    auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, with
    // green counting most. Alpha plays no part.
    const float luminance =
        0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    // kGold comes to about 0.67 and gets dark ink without an outline; kOrange comes to about 0.44
    // and keeps the outlined white label.
    if (luminance > 0.5f) {
        CardLabel(engine, &rect->gameObject->transform, "Label", text, size);
    } else {
        Label(engine, &rect->gameObject->transform, "Label", text, size);
    }
    return button;
}

// The button's top edge stands 30 units above the panel's and its lower edge reaches 80 below it.
// The returned button can be moved afterwards, as menu frames do to bring it into the title row.
eng::Button* HudWidgets::CloseButton(eng::Engine& engine, eng::Transform* panel,
                                     std::function<void()> onClick) {
    eng::RectTransform* rect = Box(engine, "Close", panel, {1.0f, 1.0f},
                                   {kCloseOverhang.x, kCloseOverhang.y}, {kCloseSize, kCloseSize});
    // A radius of 55 is half of kCloseSize, which makes the face a circle; change the two
    // together.
    eng::Button* button = Button(rect, {0.92f, 0.26f, 0.24f, 1.0f}, std::move(onClick), 55.0f);
    eng::RectTransform* cross =
        Box(engine, "Cross", &rect->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {56.0f, 56.0f});
    Icon(cross, kIconClose);
    return button;
}

}  // namespace content
