#include "engine/tween/TweenManager.hpp"

namespace eng {

void TweenManager::Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}

}  // namespace eng
