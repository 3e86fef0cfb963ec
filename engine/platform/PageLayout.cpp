/*
 * Fits the canvas into the page and adapts the drawing resolution to measured frame times. The fit
 * keeps no state. The governor does: FrameInterval gathers intervals and moves stepsDown, which
 * Ratio only reads.
 */
#include "engine/platform/PageLayout.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

PageLayout PageLayout::Fit(glm::vec2 page, float maxAspect) {
    PageLayout layout;
    glm::vec2 p = glm::max(glm::floor(page), glm::vec2(1.0f));
    glm::vec2 size = p;
    if (size.x > size.y * maxAspect) {
        // A 1600 x 900 page at 9/16 gives floor(506.25) = 506 wide, with an offset of 1094 / 2 =
        // 547.
        size.x = std::max(1.0f, std::floor(size.y * maxAspect));
    }
    layout.size = size;
    layout.offset = glm::floor((p - size) * 0.5f);
    return layout;
}

float PixelRatioGovernor::Ratio(float deviceRatio) const {
    if (!(deviceRatio > 0.0f)) {
        deviceRatio = 1.0f;
    }
    float cap = std::min(deviceRatio, kMaxRatio);
    // A device below one CSS pixel a pixel keeps its own ratio; others never go below one.
    float floor = std::min(cap, kMinRatio);
    // At device ratio 3 the cap is 2: three steps down give 1.25, and from four on the floor of 1
    // holds.
    return std::max(floor, cap - kStep * static_cast<float>(stepsDown));
}

void PixelRatioGovernor::FrameInterval(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    intervals[static_cast<size_t>(count++)] = seconds;
    if (count < kWindow) {
        return;
    }
    count = 0;
    std::array<double, kWindow> sorted = intervals;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    if (median > kSlowSeconds) {
        quickWindows = 0;
        if (stepsDown < kMaxStepsDown) {
            ++stepsDown;
            // Only a slowdown straight after a raise doubles the wait: 20 windows, then 40, up to
            // 1280.
            if (lastChangeRaised) {
                windowsToRaise = std::min(windowsToRaise * 2, kMaxWaitWindows);
            }
            lastChangeRaised = false;
        }
    } else if (median < kQuickSeconds && stepsDown > 0) {
        if (++quickWindows >= windowsToRaise) {
            quickWindows = 0;
            --stepsDown;
            lastChangeRaised = true;
        }
    } else {
        quickWindows = 0;
    }
}

}  // namespace eng
