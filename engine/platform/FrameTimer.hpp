#pragma once
#include <cstdint>

namespace eng {

// Real seconds between displayed frames, from SDL's high-resolution counter. Only the desktop
// loop reads real time; the engine sees it as the length of the frame it is asked to run.
class FrameTimer {
public:
    FrameTimer();
    // Seconds since the previous Tick or Reset.
    double Tick();
    // Seconds since the previous Tick or Reset, without starting a new frame.
    double Elapsed() const;
    // Starts counting from now, so a pause is not counted as a frame.
    void Reset();

private:
    uint64_t last = 0;
    double frequency = 1.0;
};

}  // namespace eng
