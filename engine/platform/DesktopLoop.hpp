#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <optional>

namespace eng {

class Engine;
class RenderSurface;

// The game in a desktop window: each displayed frame pumps SDL's events into the engine,
// advances the engine by the real time the frame took (fixed steps inside) and draws once.
class DesktopLoop {
public:
    // What the loop asks of its owner.
    struct Hooks {
        // Draws the current state into the surface's drawable of the given pixel size.
        std::function<void(glm::ivec2 drawableSize)> draw;
        // The application went to the background (true) or came back (false), after the
        // engine's own hooks ran.
        std::function<void(bool paused)> paused;
        // The first frame is on the screen.
        std::function<void()> firstFrameShown;
    };

    struct Result {
        long long displayedFrames = 0;
        // Real time spent advancing, drawing and presenting those frames (no waiting while
        // paused, no pacing delay): the cost of a whole frame is this over displayedFrames.
        double busySeconds = 0.0;
        // Why it ended: the window was closed, the game quit, the time was up or a signal came.
        enum class End { Closed, GameQuit, TimeUp, Stopped } end = End::Closed;
    };

    DesktopLoop(Engine& engine, RenderSurface& surface, Hooks hooks);

    // Runs until the window closes, the game quits, a stop signal arrives or, when set,
    // `seconds` game seconds have run. Minimised or hidden, the game stops advancing and waits
    // for events. The quit hooks are left to the caller.
    Result Run(std::optional<double> seconds);

private:
    void UpdateSizes();

    Engine& engine;
    RenderSurface& surface;
    Hooks hooks;
};

}  // namespace eng
