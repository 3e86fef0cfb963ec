#include "content/ui/SaveNoticeBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/StartOrder.hpp"
#include "game/ui/SaveNotice.hpp"

namespace content {

void SaveNoticeBuilder::Build(eng::Engine& engine, eng::Transform* canvas) {
    using W = HudWidgets;
    // Below the lesson's panel, tall enough for the three lines of a save kept aside.
    eng::RectTransform* box =
        W::Box(engine, "SaveNotice", canvas, {0.5f, 1.0f}, {0.0f, -800.0f}, {900.0f, 150.0f});
    W::Panel(box, W::kOutline, 40.0f, 4.0f)->raycastTarget = false;
    // Small, just above the bottom bar where no popup's panel comes, up while the game is not
    // saving and the notice is gone.
    eng::RectTransform* mark =
        W::Box(engine, "NotSaving", canvas, {0.5f, 0.0f}, {0.0f, 255.0f}, {300.0f, 56.0f});
    W::Panel(mark, W::kOutline, 25.0f, 3.0f)->raycastTarget = false;
    W::Label(engine, &mark->gameObject->transform, "Text", "Not saving", 30.0f);
    eng::GameObject* holder = engine.CreateGameObject("SaveNoticeWatch", canvas);
    auto* notice = holder->AddComponent<qf::SaveNotice>();
    notice->executionOrder = qf::StartOrder::kRest;
    notice->panel = box->gameObject;
    notice->text = W::Label(engine, &box->gameObject->transform, "Text", "", 36.0f);
    notice->text->wrap = true;
    notice->marker = mark->gameObject;
    box->gameObject->SetActive(false);
    mark->gameObject->SetActive(false);
}

}  // namespace content
