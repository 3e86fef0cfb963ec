/*
 * Plays a customer's whole life as one coroutine: placed at the path's first point, walked in a
 * straight line to its test place, talking for a while, then destroyed. The sale yard supplies the
 * path, so saleManager and numParking must be set before Start.
 */
#include "game/sale/CustomerController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/sale/SaleManager.hpp"

#include <glm/geometric.hpp>

namespace qf {

void CustomerController::Start() {
    StartCoroutine(CoWalk());
}

eng::Routine CustomerController::CoWalk() {
    const SaleManager* sale = saleManager.Get();
    const auto& path = sale ? sale->listCustomerPathPos : std::vector<eng::GameObject*>{};
    // Entry 0 of the path is where customers appear, so test place 0 is entry 1. An index outside
    // the path removes the customer at once.
    const int to = numParking + 1;
    if (path.empty() || to < 0 || to >= static_cast<int>(path.size())) {
        GetEngine().Destroy(gameObject);
        co_return;
    }
    GetLog().Write("start go");
    if (anim && anim->HasState("walk")) {
        anim->Play("walk");
    }
    const glm::vec3 from = path.front()->transform.Position();
    const glm::vec3 dest = path[static_cast<size_t>(to)]->transform.Position();
    transform->SetPosition(from);
    // Facing a point needs a direction, which two equal positions do not give.
    if (glm::distance(from, dest) > 0.0f) {
        transform->LookAt(dest);
    }
    // A distance of 6 at speed 1.5 takes 4 s. A speed of zero or less gives a zero duration
    // instead of a division by zero.
    const float d = speed > 0.0f ? glm::distance(from, dest) / speed : 0.0f;
    GetEngine().tweens.Move(*transform, dest, d)->SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds{d};
    if (anim && anim->HasState("talk")) {
        anim->Play("talk");
    }
    co_await eng::WaitForSeconds{kTalkSeconds};
    GetEngine().Destroy(gameObject);
}

}  // namespace qf
