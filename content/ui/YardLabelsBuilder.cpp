/*
 * Makes the small text plates that belong to things in the yard and puts them all on one layer.
 * The sale house and the padlocks are known at build time, so their labels get a fixed target,
 * while a captain's sign is found through a function. The shared helper lays out a plate and
 * leaves it hidden; the build step then gives each label its target and, for a padlock, a source
 * for its text.
 */
#include "content/ui/YardLabelsBuilder.hpp"

#include "content/ui/Hud.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/ui/WorldLabel.hpp"
#include "game/upgrades/PopupUpgrade.hpp"

#include <fmt/format.h>

#include <string>

namespace content {

namespace {

using W = HudWidgets;

constexpr float kHeight = 84.0f;
constexpr float kTextSize = W::kMinTextSize;
constexpr float kCoin = 64.0f;

// A plate of a width fitting its longest text, with a coin in front when it tells a price.
qf::WorldLabel* Plate(eng::Engine& e, eng::Transform* parent, const std::string& name,
                      const std::string& text, size_t longest, bool coin, glm::vec3 offset) {
    eng::GameObject* holder = e.CreateGameObject(name, parent);
    auto* label = holder->AddComponent<qf::WorldLabel>();
    label->offset = offset;
    // The width is estimated from the character count, at 0.58 of the text size each, so a text
    // longer than the given count does not widen the plate. The 50 holds the text box's 10 of
    // slack, its inset of 20 and 20 on the other side; a coin adds its 64 and a gap of 10.
    const float textWidth = static_cast<float>(longest) * kTextSize * 0.58f;
    const float width = textWidth + 50.0f + (coin ? kCoin + 10.0f : 0.0f);
    eng::RectTransform* plate =
        W::Box(e, "Plate", &holder->transform, {0.5f, 0.5f}, {0, 0}, {width, kHeight});
    W::Panel(plate, {0.10f, 0.20f, 0.45f, 0.92f}, kHeight * 0.5f, 4.0f)->raycastTarget = false;
    eng::Transform* t = &plate->gameObject->transform;
    if (coin) {
        W::Coin(e, t, {0.0f, 0.5f}, {14.0f, 0.0f}, kCoin);
    }
    eng::RectTransform* box =
        W::Box(e, "Text", t, {1.0f, 0.5f}, {-20.0f, 0.0f}, {textWidth + 10.0f, kHeight});
    label->text = W::Label(e, &box->gameObject->transform, "Label", text, kTextSize);
    label->text->raycastTarget = false;
    label->plate = plate->gameObject;
    // Only the plate is switched off; the holder with the WorldLabel stays active.
    plate->gameObject->SetActive(false);
    return label;
}

}  // namespace

void YardLabelsBuilder::Build(eng::Engine& e, eng::Transform* root, const HudWorld& world) {
    eng::GameObject* layer = W::Fill(e, "YardLabels", root)->gameObject;
    eng::Transform* t = &layer->transform;
    if (world.saleHouse) {
        qf::WorldLabel* house =
            Plate(e, t, "SaleHouseLabel", "Sale yard", 9, true, {0.0f, 5.6f, 0.0f});
        house->target = eng::WeakRef<eng::GameObject>(world.saleHouse);
    }
    for (size_t z = 0; z < world.zones.size(); ++z) {
        const HudWorld::Zone& zone = world.zones[z];
        // A zone without a padlock gets no label but still counts in z, so later slots keep
        // matching their zones.
        if (!zone.lock) {
            continue;
        }
        // The price a padlock asks, in the money counter's format, as the zone popup sells it.
        const int slot = static_cast<int>(z);
        qf::WorldLabel* lock =
            Plate(e, t, fmt::format("LockLabel{}", z), "", 5, true, {0.0f, 1.9f, 0.0f});
        lock->target = eng::WeakRef<eng::GameObject>(zone.lock->gameObject);
        // The price is worked out at each call, not fixed at build time.
        lock->textSource = [slot] {
            const double price =
                qf::PopupUpgrade::UnlockPrice(qf::PopupUpgrade::FirstZone() + slot);
            return qf::UnitConverter::Convert(price);
        };
    }
    for (int slot = 0; slot < qf::YardHud::kZones + 1; ++slot) {
        qf::WorldLabel* hire =
            Plate(e, t, fmt::format("HireLabel{}", slot), "Hire", 4, false, {0.4f, 2.5f, 0.0f});
        // Looked up at each call, so a captain created after the build is still found; without a
        // manager or a captain the result is null.
        hire->findTarget = [slot]() -> eng::GameObject* {
            const qf::OperatorManager* crew = qf::OperatorManager::Instance();
            const qf::CaptainController* captain = crew ? crew->Captain(slot) : nullptr;
            return captain ? captain->unhiredObject : nullptr;
        };
    }
}

}  // namespace content
