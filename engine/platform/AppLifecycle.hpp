#pragma once

namespace eng {

class Engine;

// Whether the application is in the foreground, and the engine's pause and focus hooks that
// run when that changes. Repeated signals (a window both hidden and minimised) notify once.
class AppLifecycle {
public:
    explicit AppLifecycle(Engine& engine);

    // Minimised or hidden: the game stops advancing; the hooks save.
    void Pause();
    // Shown again. Returns true when this ended a pause, so the caller restarts its frame
    // timer and the time spent away is not played as one long frame.
    bool Resume();
    bool Paused() const { return paused; }

private:
    Engine& engine;
    bool paused = false;
};

}  // namespace eng
