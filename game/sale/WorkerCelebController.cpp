/*
 * Sends one worker out along its zone's launch line, has it celebrate, then walks it back and
 * removes it. Start launches a single coroutine that reads the points from the ship of workZone,
 * copies their positions and waits on each tween or pause in turn. The gameManager, workZone and
 * numWork must therefore be set before Start.
 */
#include "game/sale/WorkerCelebController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"

namespace qf {

namespace {
// The last step of the walk out, so the worker ends it facing −x.
constexpr float kFacingStep = 0.01f;
}  // namespace

// A missing animator or state is passed over, so the walk goes on without animation.
void WorkerCelebController::Play(const char* state) {
    if (anim && anim->HasState(state)) {
        anim->Play(state);
    }
}

void WorkerCelebController::Start() {
    StartCoroutine(CoCelebrate());
}

eng::Routine WorkerCelebController::CoCelebrate() {
    const GameManager* game = gameManager.Get();
    const ShipController* ship = game ? game->Ship(workZone) : nullptr;
    if (!ship || ship->listPosCelebWork.empty()) {
        GetEngine().Destroy(gameObject);
        co_return;
    }
    const int count = static_cast<int>(ship->listPosCelebWork.size());
    // With 6 points, worker 0 takes all 6 and worker 2 the first 4. The floor of 1 keeps front()
    // and back() valid when numWork reaches count.
    const int take = std::max(1, count - numWork);
    listWorkingPath.clear();
    for (int i = 0; i < take; ++i) {
        listWorkingPath.push_back(
            ship->listPosCelebWork[static_cast<size_t>(i)]->transform.Position());
    }
    listWorkingPath.push_back(listWorkingPath.back() - glm::vec3(kFacingStep, 0.0f, 0.0f));
    listReturnPath.clear();
    for (const eng::GameObject* point : ship->listPosCelebReturn) {
        listReturnPath.push_back(point->transform.Position());
    }

    Play("walk");
    transform->SetPosition(listWorkingPath.front());
    auto out = GetEngine().tweens.Path(*transform, listWorkingPath, kWalkSeconds,
                                       eng::PathType::Linear, 10);
    out->SetLookAhead(0.0f);
    out->SetEase(eng::Ease::Linear);
    co_await eng::WaitForTween(out);

    Play("celeb");
    co_await eng::WaitForSeconds{kCelebSeconds};

    // Begins where the worker stands, since listReturnPath holds only the ship's return points.
    std::vector<glm::vec3> back{transform->Position()};
    back.insert(back.end(), listReturnPath.begin(), listReturnPath.end());
    Play("walk");
    auto home = GetEngine().tweens.Path(*transform, back, kWalkSeconds, eng::PathType::Linear, 10);
    home->SetLookAhead(0.0f);
    home->SetEase(eng::Ease::Linear);
    co_await eng::WaitForTween(home);
    GetEngine().Destroy(gameObject);
}

}  // namespace qf
