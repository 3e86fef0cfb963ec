#pragma once
#include "engine/platform/AppLifecycle.hpp"
#include "engine/platform/FramePacer.hpp"
#include "engine/platform/web/WebEvents.hpp"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace eng {

class Engine;
class WebCanvas;

// The game in a browser tab: each animation frame the pacer lets through lays the canvas out,
// advances the engine by the time since the last shown frame (fixed steps inside) and draws
// once. Nothing here waits: the
// browser calls back and the loop returns. A hidden page gets no frames; the loop pauses the
// game (which saves) and resumes it when the page shows again.
class WebLoop {
public:
    struct Hooks {
        // Draws the current state into the canvas of the given pixel size.
        std::function<void(glm::ivec2 drawableSize)> draw;
        // After the engine's pause (true) or resume (false) hooks ran.
        std::function<void(bool paused)> paused;
        // The first frame is on the screen.
        std::function<void()> firstFrameShown;
        // The game asked to quit. A page cannot close itself: after the quit hooks saved, this
        // shows the closing screen, and the loop goes on drawing it.
        std::function<void()> quit;
        // A tap, click or key of the player (sound may start now).
        std::function<void()> gesture;
        // Once every displayed frame, after drawing (sound is fed here).
        std::function<void()> frameDone;
        // On an animation frame the pacer left out (the battery saver, or the game at rest):
        // sound is fed here too.
        std::function<void()> skipped;
    };

    WebLoop(Engine& engine, WebCanvas& canvas, Hooks hooks);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Asks the browser for animation frames; returns at once.
    void Start();
    // Quits as when the game asks to (the quit hooks save, then the quit hook), once; the page
    // ends a recorded session this way.
    void Quit();
    // Pauses as a hidden page does (the game saves) and runs no frame from then on, whatever the
    // page's visibility: another tab plays the game now.
    void Stop();

    long long DisplayedFrames() const { return displayedFrames; }
    // The most fingers the game has seen on the glass at once.
    int MostFingers() const { return mostFingers; }
    // The time between displayed frames lately, smoothed, in milliseconds.
    double FrameMilliseconds() const { return frameMilliseconds; }
    const FramePacer& Pacer() const { return pacer; }

private:
    static int OnAnimationFrame(double time, void* self);
    void Frame(double milliseconds);
    void SetHidden(bool hidden);
    void Leave();
    void UpdateSizes();

    Engine& engine;
    WebCanvas& canvas;
    Hooks hooks;
    AppLifecycle lifecycle;
    FramePacer pacer;
    std::unique_ptr<WebEvents> events;
    bool running = false;
    double lastFrame = -1.0;  // the previous frame's time stamp; below zero after a pause
    long long displayedFrames = 0;
    int mostFingers = 0;
    double frameMilliseconds = 0.0;
    bool quitShown = false;
    bool stopped = false;
};

}  // namespace eng
