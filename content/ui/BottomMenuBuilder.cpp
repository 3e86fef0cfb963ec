#include "content/ui/BottomMenuBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CapWidth.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace content {

namespace {

using W = HudWidgets;

// The bar's widest span.
constexpr float kMaxWidth = 1240.0f;

struct Entry {
    const char* name;
    uint32_t icon;
    void (qf::GameUIManager::*click)();
    // Share of the bar's width: the long names get more, so every name fits at a size a small
    // phone shows readably.
    float share;
};

const Entry kEntries[qf::GameUIManager::kMenuEntries] = {
    {"Shop", W::kIconShop, &qf::GameUIManager::OnClickShop, 0.19f},
    {"Managers", W::kIconUsers, &qf::GameUIManager::OnClickManager, 0.235f},
    {"Home", W::kIconHome, &qf::GameUIManager::OnClickHome, 0.19f},
    {"Map", W::kIconMap, &qf::GameUIManager::OnClickMap, 0.175f},
    {"Settings", W::kIconCog, &qf::GameUIManager::OnClickMenu, 0.21f},
};

}  // namespace

void BottomMenuBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    eng::RectTransform* bar = eng::RectTransform::Create(e, "BottomMenu", canvas);
    bar->anchorMin = {0.0f, 0.0f};
    bar->anchorMax = {1.0f, 0.0f};
    bar->pivot = {0.5f, 0.0f};
    // On a wide screen the tabs stay a centred group about a phone's width rather than
    // stretching apart.
    bar->sizeDelta = {0.0f, kHeight};
    bar->SetAnchoredPosition({0.0f, 0.0f});
    W::Panel(bar, W::kPanel, 0.0f, 6.0f);
    bar->gameObject->AddComponent<eng::CapWidth>()->maxWidth = kMaxWidth;

    float start = 0.0f;
    for (int i = 0; i < qf::GameUIManager::kMenuEntries; ++i) {
        const Entry& entry = kEntries[i];
        eng::RectTransform* cell =
            eng::RectTransform::Create(e, entry.name, &bar->gameObject->transform);
        cell->anchorMin = {start, 0.0f};
        start = std::min(1.0f, start + entry.share);
        cell->anchorMax = {start, 1.0f};
        cell->sizeDelta = {0.0f, 0.0f};
        cell->SetAnchoredPosition({0.0f, 0.0f});
        auto* face = cell->gameObject->AddComponent<eng::Image>();
        face->color = glm::vec4(0.0f);  // takes the press; the highlight shows the choice
        auto* button = cell->gameObject->AddComponent<eng::Button>();
        button->onClick.AddListener([ui, click = entry.click] { (ui->*click)(); });
        eng::Transform* t = &cell->gameObject->transform;

        // The highlight spans the whole tab, so the longest name stays inside it.
        eng::RectTransform* chosen = eng::RectTransform::Create(e, "Chosen", t);
        chosen->Stretch(4.0f, 12.0f, 4.0f, 14.0f);
        W::Panel(chosen, W::kPanelLight, 36.0f, 5.0f)->raycastTarget = false;
        chosen->gameObject->SetActive(false);
        ui->listMenuChosenObject[i] = chosen->gameObject;

        eng::RectTransform* icon =
            W::Box(e, "Icon", t, {0.5f, 1.0f}, {0.0f, -26.0f}, {110.0f, 110.0f});
        W::Icon(icon, entry.icon);
        ui->listMenuIconChosen[i] = icon->gameObject;

        eng::RectTransform* caption =
            W::Box(e, "Caption", t, {0.5f, 0.0f}, {0.0f, 18.0f}, {0.0f, 62.0f});
        caption->anchorMin.x = 0.0f;
        caption->anchorMax.x = 1.0f;
        caption->sizeDelta.x = -12.0f;
        W::Label(e, &caption->gameObject->transform, "Text", entry.name, W::kMinTextSize);

        if (i == 3) {
            eng::RectTransform* lock =
                W::Box(e, "MapLock", t, {0.5f, 1.0f}, {52.0f, -20.0f}, {76.0f, 76.0f});
            auto* disc = lock->gameObject->AddComponent<eng::Image>();
            disc->shape = eng::ImageShape::Circle;
            disc->color = {0.30f, 0.32f, 0.40f, 1.0f};
            disc->outlineColor = W::kOutline;
            disc->outlineWidth = 4.0f;
            disc->raycastTarget = false;
            eng::RectTransform* glyph = W::Box(e, "Glyph", &lock->gameObject->transform,
                                               {0.5f, 0.5f}, {0, 0}, {44.0f, 44.0f});
            W::Icon(glyph, W::kIconLock);
            ui->buttonMapLock = lock->gameObject;

            // The notice rises over its own entry, above the captions and inside the bar: the
            // third zone is bought with the zone popup open, whose panel stands on the bar.
            eng::RectTransform* notice =
                W::Box(e, "MapUnlocked", t, {0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 60.0f});
            ui->textMapUnlocked = W::Label(e, &notice->gameObject->transform, "Text",
                                           "Map unlocked!", 40.0f, W::kGold);
            ui->textMapUnlocked->gameObject->SetActive(false);
        }
    }
}

}  // namespace content
