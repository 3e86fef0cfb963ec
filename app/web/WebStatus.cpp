#include "app/web/WebStatus.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/SummaryProvider.hpp"
#include "engine/platform/web/WebCanvas.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ui/PopupUpgrade.hpp"

#include <nlohmann/json.hpp>

std::string WebStatus::Json(const eng::Engine& engine, const eng::WebCanvas& canvas,
                            long long displayedFrames) {
    nlohmann::json status;
    status["scene"] = engine.scenes.ActiveSceneIndex();
    status["frames"] = displayedFrames;
    status["steps"] = engine.time.frameCount;
    status["money"] = eng::SummaryProvider::Collect(engine).money;
    const qf::PopupUpgrade* popup = qf::PopupUpgrade::Instance();
    status["popupOpen"] = popup != nullptr && popup->isOpen;
    const glm::ivec2 drawable = canvas.DrawableSize();
    status["drawable"] = {drawable.x, drawable.y};
    const eng::Camera* camera = eng::Camera::Main(engine);
    if (camera) {
        status["zoom"] = camera->orthographicSize;
    }
    const eng::GameObject* workshop = engine.Find("Workshop0");
    if (camera && workshop) {
        // A little above the workshop's foot, where a finger lands on it.
        glm::vec3 screen = camera->WorldToScreenPoint(workshop->transform.Position() +
                                                      glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec2 css = canvas.CssSize();
        const glm::vec2 origin = canvas.CssOrigin();
        const float x = origin.x + screen.x * css.x / static_cast<float>(drawable.x);
        const float y = origin.y + (static_cast<float>(drawable.y) - screen.y) * css.y /
                                       static_cast<float>(drawable.y);
        status["workshop0"] = {x, y};
    }
    return status.dump();
}
