#include "content/scenes/ThankyouScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace content {

void BuildThankyouScene(eng::Engine& engine) {
    // The screen's root; the controller that shows the closing advertisement and quits after
    // 5 s belongs to the settings and small-screens code and is attached to it there.
    engine.CreateGameObject("Thankyou");
}

}  // namespace content
