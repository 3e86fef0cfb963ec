#pragma once

namespace eng {

// The game clock of the current frame. Everything that moves counts this time, never the wall.
struct Time {
    // Length of one simulation step; the loop runs whole steps of it.
    static constexpr float kFixedStep = 1.0f / 60.0f;

    float deltaTime = 0.0f;          // scaled by timeScale
    float unscaledDeltaTime = 0.0f;  // real step length
    float timeScale = 1.0f;
    double time = 0.0;  // scaled seconds since the engine started
    double unscaledTime = 0.0;
    long long frameCount = 0;
    int targetFrameRate = 60;
    // After a stall the loop runs at most this many steps in one displayed frame and drops the
    // rest.
    int maxCatchUpSteps = 5;

    // The seconds since the engine started on the clock a component counts.
    double Clock(bool unscaled) const { return unscaled ? unscaledTime : time; }
};

}  // namespace eng
