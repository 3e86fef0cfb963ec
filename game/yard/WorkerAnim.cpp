/*
 * Draws one pace and gives it to both animators, so worker and hammer play at equal speed.
 */
#include "game/yard/WorkerAnim.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"

namespace qf {

void WorkerAnim::Start() {
    const float pace = GetEffectsRandom().Range(0.4f, 0.8f);
    if (animWorker) {
        animWorker->speed = pace;
    }
    if (animHammer) {
        animHammer->speed = pace;
    }
}

}  // namespace qf
