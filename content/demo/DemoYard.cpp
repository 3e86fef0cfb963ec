#include "content/demo/DemoYard.hpp"

#include "content/demo/DemoTapCounter.hpp"
#include "content/demo/DemoWalker.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSynth.hpp"
#include "engine/core/Engine.hpp"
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
    camera->transform.localPosition = {-9.0f, 11.0f, -9.0f};
    camera->transform.LookAt({0.0f, 0.0f, 1.0f});
    camera->AddComponent<eng::Camera>()->orthographicSize = 7.0f;
}

eng::Text* AddLabel(eng::Engine& engine, eng::Transform* parent, const char* name, const char* text,
                    float size) {
    eng::RectTransform* rect = eng::RectTransform::Create(engine, name, parent);
    rect->Stretch();
    auto* label = rect->gameObject->AddComponent<eng::Text>(text, size);
    label->color = kHudWhite;
    label->outlineColor = kOutline;
    label->outlineWidth = 4.0f;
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
    press->onClick.AddListener([counter] { counter->OnClickTap(); });
}

}  // namespace

void DemoYard::Build(eng::Engine& engine) {
    BuildCamera(engine);

    eng::GameObject* root = engine.CreateGameObject("DemoYard");
    eng::GameObject* quay = engine.CreateGameObject("Quay", &root->transform);
    quay->transform.localPosition = {0.0f, 0.0f, -2.0f};
    eng::GameObject* water = engine.CreateGameObject("Water", &root->transform);
    water->transform.localPosition = {0.0f, -0.3f, 4.0f};
    eng::GameObject* ship = engine.CreateGameObject("Ship", &root->transform);
    ship->transform.localPosition = {0.0f, 0.0f, 3.0f};

    eng::GameObject* worker = engine.CreateGameObject("Worker", &root->transform);
    auto* walker = worker->AddComponent<DemoWalker>();
    walker->from = {-3.0f, 0.25f, -1.0f};
    walker->to = {3.0f, 0.25f, -1.0f};

    // The two sources the settings screen will switch: a quiet looping music bed and effects.
    eng::GameObject* audio = engine.CreateGameObject("Audio", &root->transform);
    auto* music = audio->AddComponent<eng::AudioSource>();
    music->clip = eng::AudioSynth::MusicBed();
    music->SetLoop(true);
    music->SetVolume(0.35f);
    music->playOnEnable = true;
    auto* effects = audio->AddComponent<eng::AudioSource>();
    effects->SetVolume(0.8f);

    BuildHud(engine, effects);
}

}  // namespace content
