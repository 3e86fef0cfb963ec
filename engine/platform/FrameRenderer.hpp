#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/RgbaImage.hpp"
#include "engine/gfx/SceneDrawer.hpp"

#include <glm/vec2.hpp>

namespace eng {

class Engine;
class Renderer;

// Turns the engine's current scene into one picture: the main camera's view of the world with
// the UI over it, drawn to the window or read back for a screenshot.
class FrameRenderer {
public:
    explicit FrameRenderer(Renderer& renderer);

    // Draws the scene into the current window's framebuffer of `size` pixels.
    void Draw(const Engine& engine, glm::ivec2 size);
    // Draws the scene offscreen and reads it back, top row first.
    RgbaImage Capture(const Engine& engine, glm::ivec2 size);

    // The list of the last frame (tests look at what was drawn).
    const DrawList& LastList() const { return list; }

private:
    void Build(const Engine& engine);

    Renderer& renderer;
    SceneDrawer drawer;
    DrawList list;
};

}  // namespace eng
