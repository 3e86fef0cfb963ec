#pragma once
#include "game/core/economy/quayForge_Ecotable.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace qf {

// Reads the economy table from its data file: one JSON object whose eleven sheets, named as the
// table's fields (Upgrade_Speed ... Constant), are lists of rows, each row an object of the
// record's fields. Every row is checked (fields present, of the right type, in a sane range, the
// row's own number matching its position) and every sheet's size; the first fault throws an
// EcotableError naming the file, sheet, row and field.
class EcotableLoader {
public:
    static quayForge_Ecotable Load(const std::string& path);
    // The same checks on a text already in memory; `source` names it in messages.
    static quayForge_Ecotable Parse(std::string_view text, std::string_view source);
    static quayForge_Ecotable FromJson(const nlohmann::json& document, std::string_view source);
};

}  // namespace qf
