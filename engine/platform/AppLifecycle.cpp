#include "engine/platform/AppLifecycle.hpp"

#include "engine/core/Engine.hpp"

namespace eng {

AppLifecycle::AppLifecycle(Engine& engine) : engine(engine) {}

void AppLifecycle::Pause() {
    if (paused) {
        return;
    }
    paused = true;
    // A finger held while the window went away never sends its release.
    engine.input.Clear();
    engine.NotifyPause(true);
    engine.NotifyFocus(false);
}

bool AppLifecycle::Resume() {
    if (!paused) {
        return false;
    }
    paused = false;
    engine.NotifyPause(false);
    engine.NotifyFocus(true);
    return true;
}

}  // namespace eng
