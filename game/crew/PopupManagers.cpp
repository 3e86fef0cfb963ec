/*
 * Fills the managers screen, one row per captain slot, from the crew and the saved state. It
 * rewrites the rows on enabling and again at every update, so a hire made in the captain popup
 * appears without any notification. HiredRecord decides whether a row shows a captain or a vacant
 * post. A click only hands the slot's controller to PopupCaptain, which does the hiring.
 */
#include "game/crew/PopupManagers.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qf {

namespace {

// Null makes a row vacant. The IsHired check matters because a vacant slot's listCaptainID can
// hold an id that the popup merely drew and showed.
const CaptainData* HiredRecord(int slot) {
    const OperatorManager* crew = OperatorManager::Instance();
    const DataManager* data = DataManager::Instance();
    const CaptainController* captain = crew ? crew->Captain(slot) : nullptr;
    if (!captain || !data || !data->upgradeDatas || !captain->IsHired()) {
        return nullptr;
    }
    const auto& rows = data->upgradeDatas->Captain_Data;
    const int id = data->state.listCaptainID[static_cast<size_t>(captain->SlotIndex())];
    return id >= 0 && id < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

// Takes the maximum over the ids missing from listCaptainIDHired: boosts of 5, 10 and 50 with the
// third captain hired give 10. It is also 0 while the crew or the data is absent.
float PopupManagers::BestFreeBoost() {
    const OperatorManager* crew = OperatorManager::Instance();
    const DataManager* data = DataManager::Instance();
    if (!crew || !data || !data->upgradeDatas) {
        return 0.0f;
    }
    float best = 0.0f;
    const auto& rows = data->upgradeDatas->Captain_Data;
    for (size_t id = 0; id < rows.size(); ++id) {
        const auto& hired = crew->listCaptainIDHired;
        if (std::find(hired.begin(), hired.end(), static_cast<int>(id)) == hired.end()) {
            best = std::max(best, rows[id].boost);
        }
    }
    return best;
}

std::string PopupManagers::Status(int slot) {
    const CaptainData* c = HiredRecord(slot);
    const OperatorManager* crew = OperatorManager::Instance();
    if (!c || !crew) {
        const float best = BestFreeBoost();
        return best > 0.0f ? fmt::format("Boost up to +{}%", best) : "No captain left";
    }
    // Name and boost a line each: side by side they run under the row's button.
    return fmt::format("{}\n{}", c->name, PopupCaptain::BoostText(*c, crew->listBoostNames));
}

void PopupManagers::Refresh() {
    for (size_t slot = 0; slot < listRows.size(); ++slot) {
        const Row& row = listRows[slot];
        const int s = static_cast<int>(slot);
        const CaptainData* c = HiredRecord(s);
        if (row.textTitle) {
            row.textTitle->text = PopupCaptain::Title(s);
        }
        if (row.textStatus) {
            row.textStatus->text = Status(s);
        }
        Show(row.lookHired, c != nullptr);
        Show(row.lookVacant, c == nullptr);
        if (row.textCost) {
            row.textCost->text = c ? "Hired" : "Free";
        }
        if (row.imageCoat) {
            // A captain whose type has no colour gets the vacant colour instead of a read past the
            // list.
            row.imageCoat->color =
                c && c->type >= 0 && c->type < static_cast<int>(listTypeColors.size())
                    ? listTypeColors[static_cast<size_t>(c->type)]
                    : vacantColor;
        }
        if (row.textButton) {
            row.textButton->text = c ? "View" : "Hire";
        }
    }
}

void PopupManagers::OnClickSlot(int slot) {
    OperatorManager* crew = OperatorManager::Instance();
    PopupCaptain* popup = PopupCaptain::Instance();
    CaptainController* captain = crew ? crew->Captain(slot) : nullptr;
    // isOpen is set only after the slide in, so a click during a slide passes this check and is
    // stopped by the popup's own state.
    if (captain && popup && !captain->isOpen) {
        popup->Open(*captain);
    }
}

void PopupManagers::OnEnable() {
    Refresh();
}

void PopupManagers::Update() {
    Refresh();
}

}  // namespace qf
