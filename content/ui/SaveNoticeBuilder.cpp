/*
 * Builds a banner and the component that watches over it. The component sits on a separate object
 * that stays active, because the banner itself is switched off at the end and is reached through
 * the component's panel and text pointers.
 */
#include "content/ui/SaveNoticeBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/StartOrder.hpp"
#include "game/ui/SaveNotice.hpp"

namespace content {

void SaveNoticeBuilder::Build(eng::Engine& engine, eng::Transform* canvas) {
    using W = HudWidgets;
    eng::RectTransform* box =
        W::Box(engine, "SaveNotice", canvas, {0.5f, 1.0f}, {0.0f, -330.0f}, {760.0f, 90.0f});
    // The banner lies over the game, so its panel lets presses through.
    W::Panel(box, W::kOutline, 40.0f, 4.0f)->raycastTarget = false;
    eng::GameObject* holder = engine.CreateGameObject("SaveNoticeWatch", canvas);
    auto* notice = holder->AddComponent<qf::SaveNotice>();
    notice->executionOrder = qf::StartOrder::kRest;
    notice->panel = box->gameObject;
    notice->text = W::Label(engine, &box->gameObject->transform, "Text", "", 40.0f);
    box->gameObject->SetActive(false);
}

}  // namespace content
