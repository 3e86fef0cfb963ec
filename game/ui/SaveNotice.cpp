/*
 * Turns changes in the store's health into a timed notice and a lasting marker. Start reports the
 * state found at launch, and Update reports later changes by comparing the store's change count
 * with seenChanges. Both go through Show, whose showLeft countdown also decides when the marker
 * may appear.
 */
#include "game/ui/SaveNotice.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"

namespace qf {

std::string SaveNotice::MovedAsideText(const std::string& path) {
    // The name alone: a path does not wrap, and the file is beside the save.
    const size_t slash = path.rfind('/');
    // "saves/old.bak" gives "old.bak"; a path without a slash is used whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return "The save was damaged, so a new game has begun. The old save is kept beside it as " +
           name;
}

void SaveNotice::Start() {
    const eng::KeyValueStore* store = GetEngine().store;
    if (!store) {
        return;
    }
    // Noted before anything is shown, so Update does not report the launch state a second time.
    seenChanges = store->HealthChanges();
    // One panel holds one message, so a save moved aside takes precedence over the health texts;
    // the marker still tells of bad health afterwards.
    if (!store->MovedAside().empty()) {
        Show(MovedAsideText(store->MovedAside()), kMovedAsideSeconds);
    } else if (store->GetHealth() == eng::KeyValueStore::Health::MemoryOnly) {
        Show(kMemoryOnly);
    } else if (store->GetHealth() == eng::KeyValueStore::Health::Failing) {
        Show(kFailing);
    }
    ShowMarker();
}

void SaveNotice::Update() {
    if (const eng::KeyValueStore* store = GetEngine().store;
        store && store->HealthChanges() != seenChanges) {
        seenChanges = store->HealthChanges();
        switch (store->GetHealth()) {
            case eng::KeyValueStore::Health::Failing:
                Show(kFailing);
                break;
            case eng::KeyValueStore::Health::MemoryOnly:
                Show(kMemoryOnly);
                break;
            case eng::KeyValueStore::Health::Saving:
                Show(kRecovered);
                break;
        }
        ShowMarker();
    }
    if (showLeft > 0.0f) {
        // Unscaled, so a sped-up or paused yard does not cut the notice short or keep it up.
        showLeft -= GetTime().unscaledDeltaTime;
        if (showLeft <= 0.0f && panel) {
            panel->SetActive(false);
            // showLeft has run out by now, which is what lets the marker come up.
            ShowMarker();
        }
    }
}

void SaveNotice::Show(const std::string& message, float seconds) {
    if (text) {
        text->text = message;
    }
    if (panel) {
        panel->SetActive(true);
    }
    // Must be set before ShowMarker, which reads it to keep the marker down under the notice.
    showLeft = seconds;
    ShowMarker();
}

void SaveNotice::ShowMarker() {
    const eng::KeyValueStore* store = GetEngine().store;
    if (marker && store) {
        marker->SetActive(store->GetHealth() != eng::KeyValueStore::Health::Saving &&
                          showLeft <= 0.0f);
    }
}

}  // namespace qf
