#include "content/scenes/LoadingScene.hpp"

#include "content/ads/AdsSetup.hpp"
#include "content/scenes/ShipTypes.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LoadingController.hpp"
#include "game/core/LoadingManager.hpp"

namespace content {

namespace {

constexpr glm::vec4 kWater{0.11f, 0.42f, 0.72f, 1.0f};
constexpr glm::vec4 kBarBack{0.05f, 0.16f, 0.30f, 1.0f};
constexpr glm::vec4 kBarFill{1.0f, 0.74f, 0.16f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

eng::Image* AddPanel(eng::Engine& engine, const char* name, eng::Transform* parent,
                     glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    eng::RectTransform* rect = eng::RectTransform::Create(engine, name, parent);
    rect->SetAnchoredPosition(position);
    rect->SetSize(size);
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->shape = eng::ImageShape::RoundedRect;
    // Half the height as radius gives fully round ends: 32 for the 64-high back and 22 for the
    // 44-high fill.
    image->cornerRadius = size.y * 0.5f;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The screen behind the bar: water, the title and the bar with its fill.
eng::Image* BuildLoadingScreen(eng::Engine& engine) {
    eng::Canvas* canvas = eng::Canvas::Create(engine, "LoadingCanvas");
    HudWidgets::FitScreen(canvas);
    eng::RectTransform* background =
        eng::RectTransform::Create(engine, "Background", &canvas->gameObject->transform);
    background->Stretch();
    background->gameObject->AddComponent<eng::Image>()->color = kWater;

    eng::RectTransform* title =
        eng::RectTransform::Create(engine, "Title", &canvas->gameObject->transform);
    title->SetAnchoredPosition({0.0f, 260.0f});
    title->SetSize({900.0f, 200.0f});
    auto* titleText = title->gameObject->AddComponent<eng::Text>("QuayForge", 150.0f);
    titleText->color = kWhite;
    titleText->outlineColor = kBarBack;
    titleText->outlineWidth = 6.0f;

    eng::Transform* root = &canvas->gameObject->transform;
    AddPanel(engine, "ProgressBack", root, {0.0f, -420.0f}, {760.0f, 64.0f}, kBarBack);
    eng::Image* fill =
        AddPanel(engine, "Progress", root, {0.0f, -420.0f}, {740.0f, 44.0f}, kBarFill);
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillOrigin = eng::FillOrigin::Left;
    fill->SetFillAmount(0.0f);

    eng::RectTransform* label = eng::RectTransform::Create(engine, "LoadingText", root);
    label->SetAnchoredPosition({0.0f, -520.0f});
    label->SetSize({760.0f, 80.0f});
    label->gameObject->AddComponent<eng::Text>("Loading...", 56.0f)->color = kWhite;
    return fill;
}

}  // namespace

void BuildLoadingScene(eng::Engine& engine) {
    // --map opens the asked map, bought in the save if it was not yet, before the manager
    // reads which map to load.
    if (const std::optional<int> map = eng::AppOptions::Current().map; map && engine.store) {
        if (engine.store->GetInt("numMapUnlocked", 1) < *map + 1) {
            engine.store->SetInt("numMapUnlocked", *map + 1);
        }
        // A player on a later map has opened the map menu on the way there.
        if (*map > 0) {
            engine.store->SetInt("isMapUnlocked", 1);
        }
        engine.store->SetInt("currentMap", *map);
    }
    // Advertisements start loading while the bar fills.
    AdsSetup::Ensure(engine);
    eng::Image* bar = BuildLoadingScreen(engine);
    // Its own root object: it survives the switch to the yard, the rest of the scene does not.
    auto* manager = engine.CreateGameObject("LoadingManager")->AddComponent<qf::LoadingManager>();
    manager->imageProgress = eng::WeakRef<eng::Image>(bar);
    engine.CreateGameObject("LoadingController")->AddComponent<qf::LoadingController>()->shipdata =
        ShipTypes();
}

}  // namespace content
