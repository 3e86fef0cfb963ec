#include "engine/platform/DesktopLoop.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/AppLifecycle.hpp"
#include "engine/platform/FramePacer.hpp"
#include "engine/platform/FrameTimer.hpp"
#include "engine/platform/HeadlessLoop.hpp"
#include "engine/platform/SdlEventTranslator.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/render/RenderSurface.hpp"

#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {
// While paused, how long to wait for an event before looking at the stop signal again.
constexpr int kPausedWaitMs = 100;
}  // namespace

DesktopLoop::DesktopLoop(Engine& engine, RenderSurface& surface, Hooks hooks)
    : engine(engine), surface(surface), hooks(std::move(hooks)) {}

void DesktopLoop::UpdateSizes() {
    glm::ivec2 drawable = surface.DrawableSize();
    engine.screen.width = drawable.x;
    engine.screen.height = drawable.y;
    const glm::ivec2 window = surface.WindowSize();
    engine.screen.pixelsPerPoint =
        window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
}

DesktopLoop::Result DesktopLoop::Run(std::optional<double> seconds) {
    using Signal = SdlEventTranslator::Signal;
    Result result;
    const long long stopAtStep = seconds ? HeadlessLoop::FramesFor(*seconds) : -1;
    const long long firstStep = engine.time.frameCount;

    SdlEventTranslator translator(engine.input);
    translator.SetSizes(surface.WindowSize(), surface.DrawableSize());
    UpdateSizes();
    AppLifecycle lifecycle(engine);
    FrameTimer timer;
    FramePacer pacer;
    const uint64_t clockStart = SDL_GetPerformanceCounter();
    auto now = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - clockStart) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };

    while (true) {
        if (lifecycle.Paused()) {
            // Nothing to show: sleep on the event queue instead of spinning.
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        }
        bool closed = false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (translator.Translate(event)) {
                case Signal::Quit:
                    closed = true;
                    break;
                case Signal::Pause:
                    if (!lifecycle.Paused()) {
                        lifecycle.Pause();
                        translator.Forget();
                        if (hooks.paused) {
                            hooks.paused(true);
                        }
                    }
                    break;
                case Signal::Resume:
                    if (lifecycle.Resume()) {
                        timer.Reset();
                        if (hooks.paused) {
                            hooks.paused(false);
                        }
                    }
                    break;
                case Signal::ToggleFullscreen:
                    surface.SetFullscreen(!surface.IsFullscreen());
                    [[fallthrough]];
                case Signal::Resized:
                    translator.SetSizes(surface.WindowSize(), surface.DrawableSize());
                    UpdateSizes();
                    break;
                case Signal::None:
                    break;
            }
        }
        if (closed) {
            result.end = Result::End::Closed;
            break;
        }
        if (StopSignal::Requested()) {
            result.end = Result::End::Stopped;
            break;
        }
        if (lifecycle.Paused()) {
            continue;
        }

        double real = timer.Tick();
        const uint64_t busyFrom = SDL_GetPerformanceCounter();
        if (stopAtStep >= 0) {
            // Never run past the asked time, even when catching up after a slow frame.
            long long left = stopAtStep - (engine.time.frameCount - firstStep);
            real = std::min(real, static_cast<double>(left) / 60.0);
        }
        engine.Frame(real);
        if (engine.QuitRequested()) {
            result.end = Result::End::GameQuit;
            break;
        }
        if (hooks.draw) {
            hooks.draw(surface.DrawableSize());
        }
        surface.Present();
        result.busySeconds += static_cast<double>(SDL_GetPerformanceCounter() - busyFrom) /
                              static_cast<double>(SDL_GetPerformanceFrequency());
        pacer.Shown(engine, now());
        if (++result.displayedFrames == 1 && hooks.firstFrameShown) {
            hooks.firstFrameShown();
        }
        if (stopAtStep >= 0 && engine.time.frameCount - firstStep >= stopAtStep) {
            result.end = Result::End::TimeUp;
            break;
        }

        // Without vsync (or on a driver that ignores it) the swap returns at once; hold the
        // frame to the rate the pacer gives (the target, or less with the battery saver or at
        // rest) instead of drawing hundreds of frames a second. A frame that a real vsync held
        // is near the budget already and is left alone. This pacing is the platform's alone;
        // the engine never waits, and the next frame runs the steps of the time that passed.
        const double budget = 1.0 / pacer.Rate(engine, now());
        const double spent = timer.Elapsed();
        if (spent < budget * 0.8) {
            const auto ms = static_cast<Uint32>((budget - spent) * 1000.0);
            if (pacer.AtRest()) {
                // A touch ends the rest at once rather than a long frame later.
                SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
            } else {
                SDL_Delay(ms);
            }
        }
    }
    return result;
}

}  // namespace eng
