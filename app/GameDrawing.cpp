/*
 * Gives a run its picture in two steps: the constructor makes the surface, then StartRenderer sets
 * up the renderer and the frame renderer over it. Either step throws when it fails, so a caller
 * never goes on with half of it. WriteScreenshot uses the frame renderer, so StartRenderer has to
 * have run first. Its own failure is only reported and returned, which leaves the caller free to
 * go on and save the play.
 */
#include "app/GameDrawing.hpp"

#include "content/scenes/AssetPath.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/DisplayCheck.hpp"
#include "engine/platform/DriverLeakScope.hpp"
#include "engine/platform/Screenshot.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

namespace app {

GameDrawing::GameDrawing(const eng::AppOptions& runOptions) : options(runOptions) {
    eng::SurfaceOptions surfaceOptions;
    surfaceOptions.width = options.width;
    surfaceOptions.height = options.height;
    surfaceOptions.headless = options.headless;
    surfaceOptions.visible = !options.headless;
    std::string error;
    eng::DriverLeakScope driverStart;
    surface = eng::RenderSurface::Create(surfaceOptions, error);
    if (!surface) {
        throw std::runtime_error(options.headless
                                     ? fmt::format("cannot draw offscreen: {}", error)
                                     : fmt::format("cannot open a window: {} (without a display, "
                                                   "run with --headless)",
                                                   error));
    }
    // A window that opened can still be refused here, with the check's text as the reason.
    // Throwing from the constructor still destroys `surface`, which is a finished member by then.
    if (!options.headless) {
        if (std::string why = eng::DisplayCheck::AfterWindow(); !why.empty()) {
            throw std::runtime_error(why);
        }
    }
}

void GameDrawing::StartRenderer() {
    renderer = std::make_unique<eng::Renderer>();
    std::string error;
    eng::DriverLeakScope driverStart;
    eng::RendererOptions rendererOptions;
    rendererOptions.fontDir = content::AssetPath::Of("fonts");
    if (!renderer->Init(rendererOptions, error)) {
        throw std::runtime_error("cannot start the renderer: " + error);
    }
    // Declared last in the class, so it is destroyed before the renderer it was given, and the
    // renderer before the surface.
    frames = std::make_unique<eng::FrameRenderer>(*renderer);
}

bool GameDrawing::WriteScreenshot(eng::Engine& engine, double millisecondsSinceStart) {
    std::string error;
    const glm::ivec2 size{options.width, options.height};
    eng::DriverLeakScope driverDraw;
    // The run's own outcome, on the terminal whatever the log does.
    if (!eng::Screenshot::Write(engine, *frames, size, options.screenshotPath, error)) {
        std::fprintf(stderr, "quayforge: screenshot %s not written: %s\n",
                     options.screenshotPath.c_str(), error.c_str());
        return false;
    }
    std::printf("Screenshot %s written, %.1f ms after start\n", options.screenshotPath.c_str(),
                millisecondsSinceStart);
    return true;
}

}  // namespace app
