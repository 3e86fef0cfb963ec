/*
 * Builds a small demo scene in one pass: the camera, then a root object with the placed models, a
 * walking worker and two audio sources, and last the HUD. The HUD's tap counter needs the effects
 * source, so the audio objects have to exist before BuildHud runs. Once built, the scene is driven
 * by its components: the walker moves the worker, and a press on the button reaches the counter
 * through a click listener.
 */
#include "content/demo/DemoYard.hpp"

#include "content/demo/DemoModels.hpp"
#include "content/demo/DemoTapCounter.hpp"
#include "content/demo/DemoWalker.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSynth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace content {

namespace {

const glm::vec4 kHudWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kOutline{0.10f, 0.14f, 0.22f, 1.0f};
const glm::vec4 kButtonGreen{0.30f, 0.78f, 0.36f, 1.0f};

void BuildCamera(eng::Engine& engine) {
    eng::GameObject* camera = engine.CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    // The yard's isometric look: high over the quay corner, looking down at the water.
    camera->transform.localPosition = {-7.66f, 12.86f, -11.27f};
    // The aim depends on where the camera stands, so the position is set before this call.
    camera->transform.LookAt({-1.0f, 0.0f, 1.6f});
    camera->AddComponent<eng::Camera>()->orthographicSize = 8.0f;
}

eng::Text* AddLabel(eng::Engine& engine, eng::Transform* parent, const char* name, const char* text,
                    float size) {
    eng::RectTransform* rect = eng::RectTransform::Create(engine, name, parent);
    rect->Stretch();
    auto* label = rect->gameObject->AddComponent<eng::Text>(text, size);
    label->color = kHudWhite;
    label->outlineColor = kOutline;
    label->outlineWidth = 4.0f;
    // The label covers the whole button, so it must not catch the pointer itself; the press is
    // meant for the button beneath it.
    label->raycastTarget = false;
    return label;
}

void BuildHud(eng::Engine& engine, eng::AudioSource* effects) {
    eng::Canvas* canvas = eng::Canvas::Create(engine, "HUD");
    eng::Transform* root = &canvas->gameObject->transform;

    eng::RectTransform* title = eng::RectTransform::Create(engine, "Title", root);
    title->anchorMin = {0.0f, 1.0f};
    title->anchorMax = {1.0f, 1.0f};
    title->pivot = {0.5f, 1.0f};
    title->sizeDelta = {0.0f, 160.0f};
    title->SetAnchoredPosition({0.0f, -60.0f});
    AddLabel(engine, &title->gameObject->transform, "Label", "QuayForge demo yard", 72.0f);

    eng::RectTransform* button = eng::RectTransform::Create(engine, "TapButton", root);
    button->anchorMin = button->anchorMax = {0.5f, 0.0f};
    button->pivot = {0.5f, 0.0f};
    button->sizeDelta = {520.0f, 170.0f};
    button->SetAnchoredPosition({0.0f, 140.0f});
    auto* face = button->gameObject->AddComponent<eng::Image>();
    face->shape = eng::ImageShape::RoundedRect;
    face->cornerRadius = 48.0f;
    face->color = kButtonGreen;
    face->outlineColor = kOutline;
    face->outlineWidth = 6.0f;
    auto* press = button->gameObject->AddComponent<eng::Button>();
    auto* counter = button->gameObject->AddComponent<DemoTapCounter>();
    counter->label = AddLabel(engine, &button->gameObject->transform, "Label", "Tap me", 64.0f);
    counter->effects = effects;
    counter->clickSound = eng::AudioSynth::Click();
    // The listener keeps a plain pointer to the counter. That relies on the counter sitting on the
    // same object as the button that calls it; moving it to another object would need a check on
    // its lifetime.
    press->onClick.AddListener([counter] { counter->OnClickTap(); });
}

}  // namespace

void DemoYard::Build(eng::Engine& engine) {
    BuildCamera(engine);

    eng::GameObject* root = engine.CreateGameObject("DemoYard");
    // Creates a named child of the root with a mesh at the given position, and returns it so the
    // caller can turn it, add components or switch on its shadow.
    auto place = [&](const char* name, std::shared_ptr<eng::Mesh> mesh, glm::vec3 at) {
        eng::GameObject* object = engine.CreateGameObject(name, &root->transform);
        object->transform.localPosition = at;
        object->AddComponent<eng::MeshRenderer>(std::move(mesh));
        return object;
    };
    place("Water", DemoModels::Water(), {0.0f, -0.35f, 2.0f});
    place("Quay", DemoModels::Quay(), {0.0f, 0.0f, -2.0f});
    eng::GameObject* ship = place("Ship", DemoModels::BoxShip(), {0.0f, -0.6f, 3.2f});
    ship->transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    ship->GetComponent<eng::MeshRenderer>()->castShadow = true;

    eng::GameObject* worker = place("Worker", DemoModels::Worker(), {-3.0f, 0.0f, -1.0f});
    worker->GetComponent<eng::MeshRenderer>()->castShadow = true;
    auto* walker = worker->AddComponent<DemoWalker>();
    // The walker's Start puts the worker at this point, so the z of -1 given to place above gives
    // way to -0.6. The ends are 6 units apart, which takes 4 seconds each way at the default speed
    // of 1.5.
    walker->from = {-3.0f, 0.0f, -0.6f};
    walker->to = {3.0f, 0.0f, -0.6f};

    // The two sources the settings screen will switch: a quiet looping music bed and effects.
    eng::GameObject* audio = engine.CreateGameObject("Audio", &root->transform);
    auto* music = audio->AddComponent<eng::AudioSource>();
    music->clip = eng::AudioSynth::MusicBed();
    music->SetLoop(true);
    music->SetVolume(0.35f);
    music->playOnEnable = true;
    // This source gets no clip here, because the click sound is held by the tap counter.
    auto* effects = audio->AddComponent<eng::AudioSource>();
    effects->SetVolume(0.8f);

    BuildHud(engine, effects);
}

}  // namespace content
