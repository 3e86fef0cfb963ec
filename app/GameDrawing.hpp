#pragma once
#include "engine/platform/AppOptions.hpp"
#include "engine/platform/FrameRenderer.hpp"
#include "engine/render/RenderSurface.hpp"
#include "engine/render/Renderer.hpp"

#include <memory>

namespace eng {
class Engine;
}

namespace app {

// What the game is drawn with: the window, or an offscreen surface for a headless run's
// screenshot, and the renderer over it, which needs the surface's GL context for its whole life.
class GameDrawing {
public:
    // Opens the window, or the offscreen surface when the options say headless; throws with the
    // reason when it cannot.
    explicit GameDrawing(const eng::AppOptions& options);
    // Starts the renderer: apart from the surface, so the start-up can time each.
    void StartRenderer();

    eng::RenderSurface& Surface() { return *surface; }
    eng::FrameRenderer& Frames() { return *frames; }

    // Draws the engine's frame at the options' size and writes it to the screenshot path, saying
    // so on the terminal; false when it could not be written.
    bool WriteScreenshot(eng::Engine& engine, double millisecondsSinceStart);

private:
    const eng::AppOptions& options;
    std::unique_ptr<eng::RenderSurface> surface;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::FrameRenderer> frames;
};

}  // namespace app
