#pragma once
#include <glm/vec2.hpp>

#include <array>

namespace eng {

// Where the game's canvas sits in a page: all of it, upright or on its side (the game lays
// itself out for either), and a centred column with bars at the sides only on a page wider
// than any phone held sideways.
struct PageLayout {
    // The widest picture the game shows, width over height: past a 19.5:9 phone on its side.
    static constexpr float kMaxAspect = 2.4f;

    glm::vec2 offset{0.0f};  // top left corner in CSS pixels of the page
    glm::vec2 size{1.0f};    // in CSS pixels

    // The canvas for a page of `page` CSS pixels; whole pixels, never empty.
    static PageLayout Fit(glm::vec2 page, float maxAspect = kMaxAspect);
};

// How many of the world's pixels each CSS pixel gets (the UI always gets the device's own): the
// device's ratio capped at 2 (a phone at 3 would fill 2.25 times the pixels for a picture one can
// barely tell apart), stepped down when frames run long and back up when they have been quick
// for a while.
class PixelRatioGovernor {
public:
    static constexpr float kMaxRatio = 2.0f;
    static constexpr float kMinRatio = 1.0f;
    static constexpr float kStep = 0.25f;

    // The ratio to draw at now for a device ratio of `deviceRatio`.
    float Ratio(float deviceRatio) const;
    // The time between two displayed frames, in seconds. Once a window of frames is full its
    // median decides: slow frames lower the ratio a step; a run of quick windows raises it a
    // step again, and a raise that turned out slow makes the next raise wait twice as long.
    void FrameInterval(double seconds);
    // The page was hidden: the gap until it shows again says nothing about drawing.
    void Restart() { count = 0; }

    // The reduction below the device ratio's cap, in steps (tests look at it).
    int StepsDown() const { return stepsDown; }

private:
    static constexpr int kWindow = 30;
    static constexpr double kSlowSeconds = 1.0 / 40.0;   // below 40 frames a second
    static constexpr double kQuickSeconds = 1.0 / 55.0;  // comfortably at 60
    static constexpr int kQuickWindowsToRaise = 20;      // about ten seconds
    static constexpr int kMaxWaitWindows = 20 * 64;
    static constexpr int kMaxStepsDown = 8;

    std::array<double, kWindow> intervals{};
    int count = 0;
    int stepsDown = 0;
    int quickWindows = 0;
    int windowsToRaise = kQuickWindowsToRaise;
    bool lastChangeRaised = false;
};

}  // namespace eng
