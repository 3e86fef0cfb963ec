/*
 * Builds one canvas that carries the controller on its own object and holds a stretched background
 * and a message as siblings, so the message's fixed size does not depend on the background's.
 */
#include "content/scenes/ThankyouScene.hpp"

#include "content/ui/HudWidgets.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/ThankyouController.hpp"

namespace content {

void BuildThankyouScene(eng::Engine& engine) {
    eng::Canvas* canvas = eng::Canvas::Create(engine, "Thankyou");
    HudWidgets::FitScreen(canvas);
    // Shows the closing advertisement and quits 5 s later.
    canvas->gameObject->AddComponent<qf::ThankyouController>();
    eng::Transform* root = &canvas->gameObject->transform;
    eng::RectTransform* background = eng::RectTransform::Create(engine, "Background", root);
    background->Stretch();
    // These are the same numbers as the loading screen's kWater, written out again: a change to
    // one needs the other if the two screens are to match.
    background->gameObject->AddComponent<eng::Image>()->color = {0.11f, 0.42f, 0.72f, 1.0f};

    eng::RectTransform* label = eng::RectTransform::Create(engine, "Message", root);
    label->SetAnchoredPosition({0.0f, 80.0f});
    label->SetSize({900.0f, 400.0f});
    auto* text = label->gameObject->AddComponent<eng::Text>("Thank you for playing!", 96.0f);
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace content
