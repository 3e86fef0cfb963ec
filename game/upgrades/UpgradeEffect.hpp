#pragma once
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/UpgradeKind.hpp"

#include <string>

namespace qf {

// What buying `count` levels of a zone upgrade gives, in a few words for its row: "+1 worker",
// "+10% speed", "+25 a part". Empty at the top level or without the table's rows.
class UpgradeEffect {
public:
    static std::string Text(const quayForge_Ecotable& table, const EconomyLists& lists,
                            UpgradeKind kind, int globalZone, int level, int count);
    // The same for the sale yard's rows: "+500 a ship", "+10% test speed".
    static std::string SaleText(const quayForge_Ecotable& table, const EconomyLists& lists,
                                bool salePrice, int map, int level, int count);
};

}  // namespace qf
