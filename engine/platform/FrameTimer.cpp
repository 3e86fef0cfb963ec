/*
 * Measures real time as differences of SDL's performance counter, divided by its counts per
 * second.
 */
#include "engine/platform/FrameTimer.hpp"

#include <SDL.h>

namespace eng {

FrameTimer::FrameTimer()
    : last(SDL_GetPerformanceCounter()),
      frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FrameTimer::Elapsed() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
}

double FrameTimer::Tick() {
    // One reading ends this frame and starts the next, so no time falls between them.
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - last) / frequency;
    last = now;
    return seconds;
}

void FrameTimer::Reset() {
    last = SDL_GetPerformanceCounter();
}

}  // namespace eng
