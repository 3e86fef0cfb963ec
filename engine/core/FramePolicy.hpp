#pragma once

namespace eng {

// How often frames are shown, which the game sets and the platform follows. The game steps at
// its fixed rate whatever is shown: only the drawing thins out.
struct FramePolicy {
    // The battery saver: 30 frames a second instead of 60. Automatic takes it when the device
    // cannot hold 60 (the platform finds that out).
    enum class Saver { Automatic, On, Off };
    Saver saver = Saver::Automatic;
    // Set by the platform: frames at the full rate ran long.
    bool slowDevice = false;

    bool SaverOn() const { return saver == Saver::On || (saver == Saver::Automatic && slowDevice); }
};

}  // namespace eng
