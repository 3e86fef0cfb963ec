#pragma once

namespace eng {

class Engine;

// Registers the pointer and trigger handlers on the engine, once at start-up: the UI input
// first, then world taps (both pointer handlers), and the trigger checks after the late
// update. The platform and the test fixtures call it right after creating the engine.
void InstallInteraction(Engine& engine);

}  // namespace eng
