#pragma once
#include "engine/ui/Sprite.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Button;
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
    static const glm::vec4 kDim;

    // Code points of the icon font.
    static constexpr uint32_t kIconMoney = 0xF0D6;
    static constexpr uint32_t kIconUsd = 0xF155;
    static constexpr uint32_t kIconCog = 0xF013;
    static constexpr uint32_t kIconHome = 0xF015;
    static constexpr uint32_t kIconMap = 0xF279;
    static constexpr uint32_t kIconShop = 0xF07A;
    static constexpr uint32_t kIconUsers = 0xF0C0;
    static constexpr uint32_t kIconLock = 0xF023;
    static constexpr uint32_t kIconArrowUp = 0xF062;
    static constexpr uint32_t kIconClock = 0xF017;
    static constexpr uint32_t kIconStar = 0xF005;
    static constexpr uint32_t kIconClose = 0xF00D;
    static constexpr uint32_t kIconBolt = 0xF0E7;
    static constexpr uint32_t kIconPlay = 0xF04B;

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
    // A bold white label with the HUD outline, filling its rectangle; takes no pointer hits.
    static eng::Text* Label(eng::Engine& engine, eng::Transform* parent, const std::string& name,
                            const std::string& text, float size, const glm::vec4& color = kWhite);
    // An icon glyph filling its rectangle.
    static eng::Image* Icon(eng::RectTransform* rect, uint32_t codePoint,
                            const glm::vec4& color = kWhite);
    static eng::Sprite IconSprite(uint32_t codePoint, float size);
    // A rounded button face that calls onClick.
    static eng::Button* Button(eng::RectTransform* rect, const glm::vec4& color,
                               std::function<void()> onClick, float radius = 36.0f);
    // A button with a centred label.
    static eng::Button* LabelButton(eng::Engine& engine, eng::RectTransform* rect,
                                    const glm::vec4& color, const std::string& text, float size,
                                    std::function<void()> onClick);
    // A round close button with a cross in the top-right corner of a panel.
    static eng::Button* CloseButton(eng::Engine& engine, eng::Transform* panel,
                                    std::function<void()> onClick);
};

}  // namespace content
