#pragma once
#include "engine/ui/UiDrawItem.hpp"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace eng {

class Engine;
class Graphic;

// Walks the active UI of every canvas in drawing order: canvases by sorting order, then each
// canvas depth-first with later siblings on top of earlier ones.
class UiTree {
public:
    // Every active, enabled graphic, back to front.
    static void Collect(const Engine& engine, std::vector<UiDrawItem>& out);
    // The raycast targets under a screen point, topmost first.
    static void Raycast(const Engine& engine, glm::vec2 screen, std::vector<Graphic*>& hits);
    // The topmost raycast target under a screen point (the front of Raycast's hits), or null;
    // it stops there instead of walking the whole interface.
    static Graphic* TopmostAt(const Engine& engine, glm::vec2 screen);
    // Whether a raycast target of the UI lies under the screen point.
    static bool IsPointerOverUI(const Engine& engine, glm::vec2 screen);
    // Whether a raycast target lies under any of the points, in one walk of the UI.
    static bool IsAnyPointOverUI(const Engine& engine, std::span<const glm::vec2> points);
    // The same at the current pointer: the first touch, else the mouse.
    static bool IsPointerOverUI(const Engine& engine);
};

}  // namespace eng
