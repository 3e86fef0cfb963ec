/*
 * Judges from environment variables and SDL's driver name whether a window could be seen, and
 * words the refusal when not. An empty result means carry on; other text is the reason. The check
 * before the window reads only the environment, while the one after it asks SDL for its current
 * driver and so reports nothing until SDL's video has started.
 */
#include "engine/platform/DisplayCheck.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

constexpr const char* kAdvice = "; run it in a desktop session, or pass --headless";

}  // namespace

std::string DisplayCheck::BeforeWindow() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        // The player chose a driver (kmsdrm on a console, say): only one that shows nothing is
        // refused.
        return ShowsNothing(driver)
                   ? std::string("the video driver ") + driver + " shows no window" + kAdvice
                   : std::string();
    }
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        return std::string(
                   "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset)") +
               kAdvice;
    }
    return {};
}

std::string DisplayCheck::AfterWindow() {
    return ShownBy(SDL_GetCurrentVideoDriver());
}

std::string DisplayCheck::ShownBy(const char* driver) {
    // Null must be tested first: a string_view cannot be built from it.
    if (!driver || !ShowsNothing(driver)) {
        return {};
    }
    if (!Set("SDL_VIDEODRIVER")) {
        std::string named;
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
            if (Set(name)) {
                // With both set this gives, say, "WAYLAND_DISPLAY=wayland-0 nor DISPLAY=:0".
                named +=
                    (named.empty() ? "" : " nor ") + std::string(name) + "=" + std::getenv(name);
            }
        }
        if (!named.empty()) {
            return "cannot open a window: no display server answers at " + named + kAdvice;
        }
    }
    return std::string("the video driver ") + driver + " shows no window" + kAdvice;
}

}  // namespace eng
