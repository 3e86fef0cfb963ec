/*
 * Puts pointer tracking, UI input, world taps and trigger checks into the engine's handler lists.
 */
#include "engine/physics/Interaction.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/TapPicker.hpp"
#include "engine/physics/TriggerSystem.hpp"
#include "engine/ui/PointerTracker.hpp"
#include "engine/ui/UiInput.hpp"

#include <memory>

namespace eng {

namespace {
// What the handlers share for the engine's life.
struct InteractionState {
    PointerTracker pointer;
    UiInput ui;
    TapPicker picker;
    TriggerSystem triggers;
};
}  // namespace

void InstallInteraction(Engine& engine) {
    // Each handler holds a share of the state, so it lives as long as the last of them.
    auto state = std::make_shared<InteractionState>();
    engine.pointerHandlers.push_back([state](Engine& e) {
        // The pointer is updated only here; the tap handler reads the same frame's pointer and so
        // must be registered after this one.
        state->pointer.Update(e.input);
        state->ui.Process(e, state->pointer.Current());
    });
    engine.pointerHandlers.push_back(
        [state](Engine& e) { state->picker.Process(e, state->pointer.Current()); });
    engine.lateHandlers.push_back([state](Engine& e) { state->triggers.Process(e); });
}

}  // namespace eng
