/*
 * Picks the frame rate from the target, the battery saver and the time since the last input, and
 * times shown frames to spot a slow device. Due and Shown both go through Rate, which also
 * refreshes the idle state. Shown has to follow each displayed frame, because Due measures from
 * the time it stores.
 */
#include "engine/platform/FramePacer.hpp"

#include "engine/core/Engine.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace eng {

void FramePacer::NoteInput(const Engine& engine, double now) {
    const long long seen = engine.input.FeedCount();
    // The first call, with feeds still -1, counts as input, so rest begins 30 s later at the
    // earliest.
    if (seen != feeds || feeds < 0) {
        feeds = seen;
        lastInput = now;
    }
}

int FramePacer::Rate(const Engine& engine, double now) {
    NoteInput(engine, now);
    int rate = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 60;
    if (engine.framePolicy.SaverOn()) {
        rate = std::min(rate, kSaverRate);
    }
    atRest = now - lastInput >= kRestAfterSeconds;
    if (atRest) {
        rate = std::min(rate, kRestRate);
    }
    return rate;
}

// At 60 a second a frame is due after 12.5 ms, at 30 after about 29.2 ms.
bool FramePacer::Due(const Engine& engine, double now) {
    const int rate = Rate(engine, now);
    if (lastShown < 0.0 || now < lastShown) {
        return true;
    }
    // A quarter of a full-rate frame early still counts: the display's own beat decides.
    return now - lastShown >= 1.0 / rate - 0.25 / 60.0;
}

void FramePacer::Shown(Engine& engine, double now) {
    const double interval = lastShown >= 0.0 ? now - lastShown : 0.0;
    const int rate = Rate(engine, now);
    // Both the previous rate and the new one must be full, or a saver's 33 ms gap would pass for a
    // slow frame.
    const bool fullRate = shownRate >= 60 && rate >= 60;
    shownRate = rate;
    lastShown = now;
    if (++shown <= kWarmUpFrames || !fullRate || engine.framePolicy.slowDevice || interval <= 0.0) {
        return;
    }
    intervals[static_cast<size_t>(count++)] = interval;
    if (count < kWindow) {
        return;
    }
    count = 0;
    std::array<double, kWindow> sorted = intervals;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    slowWindows = median > kSlowSeconds ? slowWindows + 1 : 0;
    if (slowWindows >= 2) {
        engine.framePolicy.slowDevice = true;
        if (engine.framePolicy.SaverOn()) {
            engine.log.Write(fmt::format(
                "Frames take {:.1f} ms here: showing {} a second to spare the battery (the "
                "battery saver in Settings)",
                median * 1000.0, kSaverRate));
        }
    }
}

}  // namespace eng
