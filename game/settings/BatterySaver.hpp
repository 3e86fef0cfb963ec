#pragma once

namespace eng {
class Engine;
}

namespace qf {

// The battery saver switch of the settings: 30 frames a second instead of 60. Until the player
// flips it, it is automatic (on where the device cannot hold 60). It is the device's choice
// more than the game's, so it is stored only when flipped and no save of a player who never
// touched it carries it.
class BatterySaver {
public:
    static constexpr const char* kKey = "batterySaver";

    // Sets the engine's frame policy from the stored choice (none: automatic).
    static void Load(eng::Engine& engine);
    // Whether 30 frames a second are shown now (chosen, or taken automatically).
    static bool IsOn(const eng::Engine& engine);
    // Turns it off if it is on now, on if not, and stores the choice.
    static void Toggle(eng::Engine& engine);
};

}  // namespace qf
