#pragma once
#include "engine/gfx/Icons.hpp"
#include "engine/ui/Sprite.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Button;
class Canvas;
class Engine;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

namespace content {

// The HUD's look and the small builders every panel uses: bright rounded panels, bold white
// text with a dark outline, icon glyphs from the icon font, and buttons.
class HudWidgets {
public:
    // Colours.
    static const glm::vec4 kWhite;
    static const glm::vec4 kOutline;
    static const glm::vec4 kPanel;
    static const glm::vec4 kPanelLight;
    static const glm::vec4 kRow;
    static const glm::vec4 kGreen;
    static const glm::vec4 kOrange;
    static const glm::vec4 kBlue;
    static const glm::vec4 kGold;
    static const glm::vec4 kGrey;
    // The company share's violet, apart from the money's gold.
    static const glm::vec4 kShare;
    static const glm::vec4 kDim;
    // The solid face of a button that cannot act: white text on it stays above 4.5:1.
    static const glm::vec4 kSlate;
    // What a button's face is multiplied by while it cannot be pressed.
    static const glm::vec4 kDisabledTint;
    // Text on the light cards (kRow): dark ink, and a deep amber for sums, both above 4.5:1.
    static const glm::vec4 kInk;
    static const glm::vec4 kInkGold;

    // The icon font glyphs the HUD shows.
    static constexpr uint32_t kIconMoney = eng::Icon::kMoney;
    static constexpr uint32_t kIconUsd = eng::Icon::kDollar;
    static constexpr uint32_t kIconCog = eng::Icon::kSettings;
    static constexpr uint32_t kIconHome = eng::Icon::kHome;
    static constexpr uint32_t kIconMap = eng::Icon::kMap;
    static constexpr uint32_t kIconShop = eng::Icon::kShop;
    static constexpr uint32_t kIconUsers = eng::Icon::kUsers;
    static constexpr uint32_t kIconLock = eng::Icon::kLock;
    static constexpr uint32_t kIconArrowUp = eng::Icon::kArrowUp;
    static constexpr uint32_t kIconClock = eng::Icon::kClock;
    static constexpr uint32_t kIconStar = eng::Icon::kStar;
    static constexpr uint32_t kIconClose = eng::Icon::kClose;
    static constexpr uint32_t kIconBolt = eng::Icon::kBolt;
    static constexpr uint32_t kIconPlay = eng::Icon::kPlay;

    // Screen pixels per canvas unit of a 360-pixel-wide phone: the smallest scale the game's
    // texts are sized for (their capitals at least 12 px tall).
    static constexpr float kReadableScale = 1.0f / 3.0f;
    // Scales a canvas so the reference fits the screen, but never below the readable scale
    // while at least 1080 units stay on each side (a phone held sideways gets a short, wide
    // canvas rather than a strip of tiny text).
    static void FitScreen(eng::Canvas* canvas);
    // The smallest font size a label gets: at the readable scale its capitals (seven tenths of
    // the line) stand 12 px tall.
    static constexpr float kMinTextSize = 52.0f;

    // A UI rectangle of a size at an anchor point of its parent (anchor = pivot), offset by pos.
    static eng::RectTransform* Box(eng::Engine& engine, const std::string& name,
                                   eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                                   glm::vec2 size);
    // A rectangle filling its parent, inset by a margin on every side.
    static eng::RectTransform* Fill(eng::Engine& engine, const std::string& name,
                                    eng::Transform* parent, float margin = 0.0f);
    // A rounded panel with a dark outline.
    static eng::Image* Panel(eng::RectTransform* rect, const glm::vec4& color, float radius = 36.0f,
                             float outline = 6.0f);
    // A bold white label with the HUD outline, filling its rectangle; takes no pointer hits. A
    // size under kMinTextSize is raised to it.
    static eng::Text* Label(eng::Engine& engine, eng::Transform* parent, const std::string& name,
                            const std::string& text, float size, const glm::vec4& color = kWhite);
    // The same label for a light card: ink colour and no outline, which would only blur it.
    static eng::Text* CardLabel(eng::Engine& engine, eng::Transform* parent,
                                const std::string& name, const std::string& text, float size,
                                const glm::vec4& color = kInk);
    // The game's one mark for money, as on the money counter: a gold coin with a "$", of a
    // size at an anchor point of its parent.
    static eng::RectTransform* Coin(eng::Engine& engine, eng::Transform* parent, glm::vec2 anchor,
                                    glm::vec2 pos, float size);
    // An icon glyph filling its rectangle.
    static eng::Image* Icon(eng::RectTransform* rect, uint32_t codePoint,
                            const glm::vec4& color = kWhite);
    static eng::Sprite IconSprite(uint32_t codePoint, float size);
    // The company share's mark, a pie with a slice cut out, filling its rectangle: shares are
    // never shown with the money coin.
    static void ShareIcon(eng::Engine& engine, eng::RectTransform* rect);
    // A rounded button face that calls onClick.
    static eng::Button* Button(eng::RectTransform* rect, const glm::vec4& color,
                               std::function<void()> onClick, float radius = 36.0f);
    // A button with a centred label.
    static eng::Button* LabelButton(eng::Engine& engine, eng::RectTransform* rect,
                                    const glm::vec4& color, const std::string& text, float size,
                                    std::function<void()> onClick);
    // The close button's size, and how far it stands out past its panel's top-right corner:
    // above it only, flush with its right edge, so on a panel as wide as the screen it stays on
    // the screen.
    static constexpr float kCloseSize = 110.0f;
    static constexpr glm::vec2 kCloseOverhang{0.0f, 30.0f};
    // A round close button with a cross in the top-right corner of a panel.
    static eng::Button* CloseButton(eng::Engine& engine, eng::Transform* panel,
                                    std::function<void()> onClick);
};

}  // namespace content
