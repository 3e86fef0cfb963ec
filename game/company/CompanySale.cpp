/*
 * Turns a save into that of a company just sold, working on the store alone. ProgressKeys lists
 * what is forgotten by name, so a key missing from the list survives a sale; a new kind of
 * progress has to be added there.
 */
#include "game/company/CompanySale.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/CompanyKeys.hpp"
#include "game/core/DataManager.hpp"

#include <fmt/format.h>

namespace qf {

std::vector<std::string> CompanySale::ProgressKeys() {
    std::vector<std::string> keys = {
        "moneyTotal",     "moneyTotalExact", "moneyPerPart",   "numLevel",
        "statusLevelUp",  "currentExp",      "levelSaleSlot",  "levelSaleSpeed",
        "levelSalePrice", "isMapUnlocked",   "numMapUnlocked", "currentMap",
    };
    for (const char* base :
         {"numPartCompleted", "numPartDecorCompleted", "levelEarning", "levelSpeed", "levelWorker",
          "operatorUnlock", "zoneFinish", "zoneIsAvailable", "waitTurn"}) {
        // Zones are numbered through all maps in one run, so map 0 owns the first kZonesPerMap
        // numbers. Apply relies on this.
        for (int g = 0; g < DataManager::kTotalMap * DataManager::kZonesPerMap; ++g) {
            keys.push_back(fmt::format("{}{}", base, g));
        }
    }
    for (int i = 0; i < DataManager::kParkingSlotsStored; ++i) {
        keys.push_back(fmt::format("parkingSlot{}", i));
    }
    for (int m = 0; m < DataManager::kTotalMap; ++m) {
        for (const char* base :
             {"levelSaleSpeed", "levelSalePrice", "isWaitToUnlock", "timeUnlockCounted"}) {
            keys.push_back(fmt::format("{}{}", base, m));
        }
        for (const char* base :
             {"isParkingAvailable", "currentSaleZone", "currentSaleTime", "saleShipLeftZone"}) {
            keys.push_back(DataManager::SaleKey(base, m));
        }
    }
    return keys;
}

// Removal has to come first, because operatorUnlock keys are in the list and would be wiped again.
// With head start at level 1, two workshops are open and only operatorUnlock1 is written; the
// first needs no key.
void CompanySale::Apply(eng::KeyValueStore& store, const CompanyState& company) {
    for (const std::string& key : ProgressKeys()) {
        store.Remove(key);
    }
    // The head start: map 0's second (and third) workshop open from the start.
    const int open = CompanyRules::ZonesOpenAfterSale(company);
    for (int z = 1; z < open && z < DataManager::kZonesPerMap; ++z) {
        store.SetInt(fmt::format("operatorUnlock{}", z), 1);
    }
    CompanyKeys::Write(store, company);
}

}  // namespace qf
