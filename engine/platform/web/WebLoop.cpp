#include "engine/platform/web/WebLoop.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/web/WebCanvas.hpp"

#include <emscripten/html5.h>

#include <algorithm>

namespace eng {

namespace {
// The first frame, and the first after a pause, run one step of the target rate.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
// A frame longer than this (a stalled tab) is not caught up beyond it.
constexpr double kLongestFrameSeconds = 0.25;
}  // namespace

WebLoop::WebLoop(Engine& engine, WebCanvas& canvas, Hooks hooks)
    : engine(engine), canvas(canvas), hooks(std::move(hooks)), lifecycle(engine) {}

WebLoop::~WebLoop() = default;

void WebLoop::Start() {
    WebEvents::Signals signals;
    signals.visibility = [this](bool hidden) { SetHidden(hidden); };
    signals.leaving = [this] { Leave(); };
    signals.gesture = [this] {
        if (hooks.gesture) {
            hooks.gesture();
        }
    };
    events = std::make_unique<WebEvents>(engine.input, std::move(signals));
    UpdateSizes();
    // A page opened in a background tab starts paused.
    EmscriptenVisibilityChangeEvent status{};
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden) {
        SetHidden(true);
    }
    running = true;
    emscripten_request_animation_frame_loop(&WebLoop::OnAnimationFrame, this);
}

int WebLoop::OnAnimationFrame(double time, void* self) {
    static_cast<WebLoop*>(self)->Frame(time);
    return EM_TRUE;  // the loop lives as long as the page
}

void WebLoop::UpdateSizes() {
    glm::ivec2 drawable = canvas.DrawableSize();
    engine.screen.width = drawable.x;
    engine.screen.height = drawable.y;
    engine.screen.pixelsPerPoint = canvas.PixelsPerPoint();
    if (events) {
        events->SetCanvas(canvas.CssOrigin(), canvas.CssSize(), drawable);
    }
}

void WebLoop::Frame(double milliseconds) {
    if (lifecycle.Paused()) {
        // Browsers stop animation frames for hidden pages; one that still comes is ignored.
        return;
    }
    const double now = milliseconds / 1000.0;
    if (lastFrame >= 0.0 && !pacer.Due(engine, now)) {
        if (hooks.skipped) {
            hooks.skipped();
        }
        return;
    }
    double real = kFirstFrameSeconds;
    if (lastFrame >= 0.0) {
        real = std::clamp((milliseconds - lastFrame) / 1000.0, 0.0, kLongestFrameSeconds);
        // Only frames meant to follow at the full rate say whether drawing keeps up.
        if (pacer.Rate(engine, now) >= 60) {
            canvas.Governor().FrameInterval(real);
        }
        frameMilliseconds =
            frameMilliseconds > 0.0 ? frameMilliseconds * 0.9 + real * 1000.0 * 0.1 : real * 1000.0;
    }
    lastFrame = milliseconds;

    if (canvas.Layout()) {
        UpdateSizes();
    }
    engine.Frame(real);
    mostFingers = std::max(mostFingers, engine.input.TouchCount());
    if (engine.QuitRequested()) {
        Quit();
    }
    if (hooks.draw) {
        hooks.draw(canvas.DrawableSize());
    }
    pacer.Shown(engine, now);
    if (++displayedFrames == 1 && hooks.firstFrameShown) {
        hooks.firstFrameShown();
    }
    if (hooks.frameDone) {
        hooks.frameDone();
    }
}

void WebLoop::Quit() {
    if (quitShown) {
        return;
    }
    quitShown = true;
    engine.NotifyQuit();
    if (hooks.quit) {
        hooks.quit();
    }
}

void WebLoop::Stop() {
    SetHidden(true);
    stopped = true;
}

void WebLoop::SetHidden(bool hidden) {
    if (stopped) {
        return;
    }
    if (hidden) {
        if (lifecycle.Paused()) {
            return;
        }
        lifecycle.Pause();  // the game saves, and the engine commits
        events->Forget();
        canvas.Governor().Restart();
        if (hooks.paused) {
            hooks.paused(true);
        }
        return;
    }
    if (lifecycle.Resume()) {
        lastFrame = -1.0;  // the time away is offline time, not one long frame
        if (hooks.paused) {
            hooks.paused(false);
        }
    }
}

void WebLoop::Leave() {
    // The tab is closing or going into the back-forward cache: save as for a hidden page. A
    // page restored from that cache sends pageshow, and the visibility decides again.
    SetHidden(true);
}

}  // namespace eng
