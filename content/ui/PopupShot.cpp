/*
 * Opens one popup by name at a set moment of a run. Entries pairs each name with a function that
 * goes through the game's own handlers and components. Attach looks the name up, creates an object
 * with the PopupShot component and works out the time; LateUpdate waits for that time and calls
 * the entry's function once. The openers reach the HUD and the yard through singletons and check
 * each for null before using it.
 */
#include "content/ui/PopupShot.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/yard/GameManager.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace content {

namespace {

qf::GameUIManager* Ui() {
    return qf::GameUIManager::Instance();
}

// The popups of the HUD's buttons: the handler the button calls.
template <void (qf::GameUIManager::*click)()>
void Click(eng::Engine&) {
    // The handler is a template argument, so each use is a plain function and fits the Entry::open
    // pointer, which could not hold a lambda with captures.
    if (qf::GameUIManager* ui = Ui()) {
        (ui->*click)();
    }
}

void WorkshopOfZone1(eng::Engine&) {
    const qf::OperatorManager* crew = qf::OperatorManager::Instance();
    // Calling front needs a list that is not empty, and its element can itself be null, so both
    // are checked first.
    if (crew && !crew->listOperators.empty() && crew->listOperators.front()) {
        crew->listOperators.front()->Open();
    }
}

void SaleHouse(eng::Engine&) {
    if (qf::PopupSaleUpgrade* popup = qf::PopupSaleUpgrade::Instance()) {
        popup->Open();
    }
}

void FirstForeman(eng::Engine&) {
    const qf::OperatorManager* crew = qf::OperatorManager::Instance();
    qf::CaptainController* captain = crew ? crew->Captain(0) : nullptr;
    // The popup takes the captain by reference, so nothing opens when slot 0 gives none.
    if (qf::PopupCaptain* popup = qf::PopupCaptain::Instance(); popup && captain) {
        popup->Open(*captain);
    }
}

void SpeedOffer(eng::Engine&) {
    if (qf::PopupAds* popup = qf::PopupAds::Instance()) {
        popup->OnClickBoosterSpeed();
    }
}

void SixHoursAway(eng::Engine&) {
    if (qf::GameManager* game = qf::GameManager::Instance()) {
        // Passes the cap itself as the time away, so no real wait is needed.
        game->OfferOffline(qf::GameManager::kOfflineCapSeconds);
    }
}

void NoAdvertisement(eng::Engine&) {
    if (qf::GameUIManager* ui = Ui()) {
        ui->FailToLoadAds();
    }
}

void BackOnTheYard(eng::Engine&) {
    if (qf::GameUIManager* ui = Ui()) {
        ui->OnBackKey();
    }
}

// Opens the settings first, as a player would, then finds the save-code popup by its object's name
// and presses export. The search ends at the first living object of that name.
void ExportFromSettings(eng::Engine& engine) {
    Click<&qf::GameUIManager::OnClickMenu>(engine);
    for (const auto& object : engine.Objects()) {
        if (object->IsAlive() && object->name == "PopupSaveCode") {
            if (auto* popup = object->GetComponent<qf::PopupSaveCode>()) {
                popup->OnClickExport();
            }
            return;
        }
    }
}

}  // namespace

// Built at the first call and kept for the rest of the run, so the pointers that Find returns and
// a PopupShot holds stay valid.
const std::vector<PopupShot::Entry>& PopupShot::Entries() {
    static const std::vector<Entry> entries = {
        {"PopupAds", "the speed offer's button on the left (its first offer)", SpeedOffer},
        {"PopupCaptain", "a tap on zone 1's foreman", FirstForeman},
        {"PopupEarning", "a start after time away (here the whole 6 hours)", SixHoursAway},
        {"PopupExit", "the back key on the bare yard", BackOnTheYard},
        {"PopupLevelUp", "the Level up! button by the level bar",
         Click<&qf::GameUIManager::OnClickLevelUp>},
        {"PopupManager", "the Managers button", Click<&qf::GameUIManager::OnClickManager>},
        {"PopupMap", "the Map button", Click<&qf::GameUIManager::OnClickMap>},
        {"PopupNoads", "an advertisement asked for when none is ready", NoAdvertisement},
        {"PopupSaleUpgrade", "a tap on the sale house", SaleHouse},
        {"PopupSaveCode", "Export save in the settings", ExportFromSettings},
        {"PopupSessionReward", "the gift button", Click<&qf::GameUIManager::OnClickSessionReward>},
        {"PopupSetting", "the Settings button", Click<&qf::GameUIManager::OnClickMenu>},
        {"PopupShop", "the Shop button", Click<&qf::GameUIManager::OnClickShop>},
        {"PopupUpgrade", "a tap on zone 1's workshop", WorkshopOfZone1},
    };
    return entries;
}

const PopupShot::Entry* PopupShot::Find(const std::string& name) {
    const std::vector<Entry>& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&name](const Entry& e) { return name == e.name; });
    return it == entries.end() ? nullptr : &*it;
}

std::string PopupShot::Names() {
    std::string names;
    for (const Entry& e : Entries()) {
        names += (names.empty() ? "" : ", ") + std::string(e.name);
    }
    return names;
}

PopupShot* PopupShot::Attach(eng::Engine& engine, const eng::AppOptions& options) {
    // An empty name and an unknown one both end in null, so a caller that wants to tell them apart
    // has to ask Find itself.
    const Entry* entry = options.popup.empty() ? nullptr : Find(options.popup);
    if (!entry) {
        return nullptr;
    }
    auto* shot = engine.CreateGameObject("PopupShot")->AddComponent<PopupShot>();
    shot->entry = entry;
    // A run of 10 seconds opens the popup at 8. With 1 second, or no length given, the result
    // would be negative and is raised to 0, so it opens at the first LateUpdate.
    shot->at = std::max(0.0, options.seconds.value_or(0.0) - kLeadSeconds);
    return shot;
}

void PopupShot::LateUpdate() {
    if (done || GetTime().unscaledTime < at) {
        return;
    }
    // Set before the call, so the opener runs once even if it leads back here.
    done = true;
    entry->open(GetEngine());
    GetEngine().log.Write(fmt::format("Opened {} for the screenshot", entry->name));
}

}  // namespace content
