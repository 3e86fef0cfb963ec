/*
 * Starts the "check" animation once, if the animator has that state.
 */
#include "game/sale/TesterController.hpp"

#include "engine/anim/Animator.hpp"

namespace qf {

void TesterController::Start() {
    if (anim && anim->HasState("check")) {
        anim->Play("check");
    }
}

}  // namespace qf
