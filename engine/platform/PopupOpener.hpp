#pragma once
#include <string>

namespace eng {

class Engine;

// Opens a named object (a popup, hidden until then) once the game has run to a given time, so a
// screenshot at the end shows it done sliding in. An object not there yet (the scene still
// loading) is looked for again in every later frame.
class PopupOpener {
public:
    static constexpr double kLeadSeconds = 2.0;

    // Opens `name` at `seconds` of unscaled game time.
    static void Install(Engine& engine, std::string name, double seconds);
};

}  // namespace eng
