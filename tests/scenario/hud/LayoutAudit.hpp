#pragma once
#include "engine/render/FontAtlas.hpp"
#include "engine/ui/UiDrawItem.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::test {

// Looks at the UI as it is drawn this frame and lists what a player could not read or reach
// under one root: a graphic off the screen or out of the panel it belongs to, text whose
// capitals are under 12 px on a phone, text that runs out of its box or under a later box,
// and text at under 4.5:1 against what lies behind it (or its outline, when it has one).
class LayoutAudit {
public:
    static constexpr float kMinCapPixels = 12.0f;
    static constexpr float kMinContrast = 4.5f;

    // Loads the game's fonts (for the text's real extent); a failure is a finding of its own.
    LayoutAudit();

    // Every fault under root, each naming the element by its path from root. `phone` turns on
    // the text size check.
    std::vector<std::string> Check(const eng::Engine& engine, const eng::GameObject& root,
                                   bool phone);

    // How many graphics the last check looked at (a root that shows nothing is a fault of the
    // caller, not a pass).
    size_t Looked() const { return looked; }

    // WCAG contrast ratio of two opaque sRGB colours (1 to 21).
    static float Contrast(const glm::vec4& a, const glm::vec4& b);
    // The height of the font's capitals and digits as a share of its line height.
    float CapShare() const;

private:
    struct Drawn {
        const eng::UiDrawItem* item = nullptr;
        // Screen pixels, y up: the whole rectangle, and the part its clip lets show.
        eng::Rect bounds;
        eng::Rect visible;
        bool box = false;    // a flat panel or bar (not an icon glyph, not text)
        bool under = false;  // below the audited root
    };

    void Collect(const eng::Engine& engine, const eng::GameObject& root);
    // The text's ink in screen pixels (y up), laid out as the renderer does.
    eng::Rect Ink(const Drawn& text, float screenHeight);
    // The colour drawn behind a screen point by the drawn items before `index`; false when
    // nothing opaque lies there (the 3D world shows through).
    bool Backdrop(size_t index, glm::vec2 point, glm::vec4& colour) const;
    // The nearest drawn box among the item's ancestors, or null.
    const Drawn* Frame(const Drawn& item) const;
    std::string PathOf(const eng::GameObject& object) const;

    eng::FontAtlas fonts;
    bool loaded = false;
    std::string loadError;
    const eng::GameObject* rootObject = nullptr;
    std::vector<eng::UiDrawItem> items;
    std::vector<Drawn> drawn;
    size_t looked = 0;
};

}  // namespace content::test
