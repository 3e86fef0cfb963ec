#pragma once
#include <array>

namespace eng {

class Engine;

// How often a platform shows frames: the game's target rate, 30 a second with the battery saver
// on (the player's choice, or taken when frames at the full rate run long), and 15 while the
// game is at rest (no input for a while). Only drawing thins out: the engine still runs every
// fixed step, a shown frame catching up on the steps since the last, so the game plays the same.
class FramePacer {
public:
    static constexpr int kSaverRate = 30;
    static constexpr int kRestRate = 15;
    static constexpr double kRestAfterSeconds = 30.0;

    // The frames a second to show at `now` (seconds on any steady clock).
    int Rate(const Engine& engine, double now);
    // For a loop woken at the display's rate: whether a frame is due at `now`.
    bool Due(const Engine& engine, double now);
    // A frame was shown at `now`. Frames shown at the full rate tell whether the device holds
    // it: when the median of a window of them runs past 1/50 s twice running, the device is
    // slow (Engine::framePolicy), which the automatic saver takes.
    void Shown(Engine& engine, double now);
    bool AtRest() const { return atRest; }

private:
    static constexpr int kWindow = 60;
    static constexpr int kWarmUpFrames = 120;  // shader builds and the first uploads run long
    static constexpr double kSlowSeconds = 1.0 / 50.0;

    void NoteInput(const Engine& engine, double now);

    long long feeds = -1;
    double lastInput = 0.0;
    double lastShown = -1.0;
    bool atRest = false;
    int shownRate = 0;
    long long shown = 0;
    std::array<double, kWindow> intervals{};
    int count = 0;
    int slowWindows = 0;
};

}  // namespace eng
