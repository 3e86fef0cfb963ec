/*
 * A single coroutine, begun at Start, walks a fixed sequence of model groups and switches their
 * models on in turn.
 */
#include "game/yard/ShipProcess.hpp"

#include "engine/scene/GameObject.hpp"

namespace qf {

void ShipProcess::Start() {
    StartCoroutine(ProcessOne());
}

eng::Routine ShipProcess::ProcessOne() {
    co_await eng::WaitForSeconds{1.0f};
    // BaseParts keep the visibility the scene gives them; the walkway group reveals at 1 s.
    const Part upLoor{"UpLoor", UpLoor, 1.0f};
    // The array order is the reveal order.
    const Part* groups[] = {&BoneParts,     &Floor1Parts, &Floor2Parts, &upLoor,
                            &FloorEndParts, &SellParts,   &CabinParts,  &PhaoParts};
    const size_t count = sizeof(groups) / sizeof(groups[0]);
    for (size_t g = 0; g < count; ++g) {
        for (eng::GameObject* model : groups[g]->models) {
            // The delay is awaited before the null check, so an empty slot still takes its time.
            co_await eng::WaitForSeconds{groups[g]->delay};
            if (model) {
                model->SetActive(true);
            }
        }
        // The pause is skipped after the last group, while a group without models still gets one.
        if (g + 1 < count) {
            co_await eng::WaitForSeconds{1.0f};
        }
    }
}

}  // namespace qf
