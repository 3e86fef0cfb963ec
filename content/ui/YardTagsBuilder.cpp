/*
 * Creates a separate canvas with one YardTags component and fills its list with a tag for each
 * zone that has a workshop, then one for the sale house if there is one. Each tag pairs the yard
 * object it is anchored to with a hidden plate and a hidden arrow, plus the sizes and the zone
 * number that YardTags is handed with them.
 */
#include "content/ui/YardTagsBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/YardTags.hpp"

#include <fmt/format.h>

namespace content {

namespace {

using W = HudWidgets;

// Over the yard's effects (5), under the HUD (10).
constexpr int kTagsSortingOrder = 6;
constexpr glm::vec2 kPlateSize{330.0f, 84.0f};
constexpr float kArrowSize = 96.0f;

qf::YardTags::Tag Plate(eng::Engine& e, eng::Transform* canvas, eng::GameObject* anchor,
                        const std::string& name, int zone, float height) {
    qf::YardTags::Tag tag;
    tag.anchor = anchor;
    tag.height = height;
    tag.zone = zone;
    tag.halfWidth = kPlateSize.x * 0.5f;
    tag.plateHeight = kPlateSize.y;
    eng::RectTransform* plate =
        eng::RectTransform::Create(e, "Tag" + (name.empty() ? std::string("Sale") : name), canvas);
    // The pivot is the middle of the bottom edge, so the plate extends upwards from the point
    // where it is placed.
    plate->pivot = {0.5f, 0.0f};
    plate->SetSize(kPlateSize);
    // A place the yard already names (the sale yard) gets the arrow alone.
    if (!name.empty()) {
        W::Panel(plate, {W::kPanel.r, W::kPanel.g, W::kPanel.b, 0.92f}, 42.0f, 5.0f)
            ->raycastTarget = false;
        W::Label(e, &plate->gameObject->transform, "Text", name, 46.0f);
    }
    // The arrow starts 8 above the plate's top, at 84 + 8 = 92 from its bottom. The nameless tag
    // keeps the full plate size, so its arrow stands at the same height.
    eng::RectTransform* arrow = W::Box(e, "Goal", &plate->gameObject->transform, {0.5f, 0.0f},
                                       {0.0f, kPlateSize.y + 8.0f}, {kArrowSize, kArrowSize});
    auto* disc = arrow->gameObject->AddComponent<eng::Image>();
    disc->shape = eng::ImageShape::Circle;
    disc->color = W::kGreen;
    disc->outlineColor = W::kOutline;
    disc->outlineWidth = 6.0f;
    disc->raycastTarget = false;
    W::Icon(W::Box(e, "Up", &arrow->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {56.0f, 56.0f}),
            W::kIconArrowUp);
    // The arrow is a child of the plate, so it shows only when both are active.
    arrow->gameObject->SetActive(false);
    plate->gameObject->SetActive(false);
    tag.plate = plate->gameObject;
    tag.arrow = arrow->gameObject;
    return tag;
}

}  // namespace

void YardTagsBuilder::Build(eng::Engine& engine, const HudWorld& world, qf::GameUIManager* ui) {
    eng::Canvas* canvas = eng::Canvas::Create(engine, "YardTags", kTagsSortingOrder);
    W::FitScreen(canvas);
    eng::Transform* root = &canvas->gameObject->transform;
    eng::GameObject* holder = engine.CreateGameObject("Tags", root);
    auto* tags = holder->AddComponent<qf::YardTags>();
    tags->ui = ui;
    tags->camera = world.camera;
    for (size_t z = 0; z < world.zones.size(); ++z) {
        // Skipped zones make a tag's place in the list differ from its zone, so the tag carries
        // the zone itself, counted from 0 while the name counts from 1. The sale house has -1.
        if (world.zones[z].workshop) {
            tags->tags.push_back(Plate(engine, root, world.zones[z].workshop,
                                       fmt::format("Workshop {}", z + 1), static_cast<int>(z),
                                       4.5f));
        }
    }
    if (world.saleHouse) {
        tags->tags.push_back(Plate(engine, root, world.saleHouse, "", -1, 6.2f));
    }
}

}  // namespace content
