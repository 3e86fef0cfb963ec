/*
 * Watches the store's health and shows a matching message in a panel that hides itself after
 * kShowSeconds. Start reports a problem that already exists, and Update reports later changes by
 * comparing the store's change counter with seenChanges.
 */
#include "game/ui/SaveNotice.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"

namespace qf {

void SaveNotice::Start() {
    const eng::KeyValueStore* store = GetEngine().store;
    if (!store) {
        return;
    }
    // Recorded before the first check, so Update does not announce the starting state a second
    // time.
    seenChanges = store->HealthChanges();
    if (store->GetHealth() == eng::KeyValueStore::Health::MemoryOnly) {
        Show(kMemoryOnly);
    } else if (store->GetHealth() == eng::KeyValueStore::Health::Failing) {
        Show(kFailing);
    }
}

void SaveNotice::Update() {
    if (const eng::KeyValueStore* store = GetEngine().store;
        store && store->HealthChanges() != seenChanges) {
        seenChanges = store->HealthChanges();
        Show(store->GetHealth() == eng::KeyValueStore::Health::Failing ? kFailing : kRecovered);
    }
    if (showLeft > 0.0f) {
        // Unscaled, so a sped-up or paused yard does not cut the notice short or keep it up.
        showLeft -= GetTime().unscaledDeltaTime;
        if (showLeft <= 0.0f && panel) {
            panel->SetActive(false);
        }
    }
}

void SaveNotice::Show(const char* message) {
    if (text) {
        text->text = message;
    }
    if (panel) {
        panel->SetActive(true);
    }
    // A new message restarts the full five seconds, even if an earlier one was still showing.
    showLeft = kShowSeconds;
}

}  // namespace qf
