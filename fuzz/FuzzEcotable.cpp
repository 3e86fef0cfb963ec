// Fuzzes the economy table loader: any text is either a table that passes every check, and
// then builds its cost and income lists and the state limits without fault, or an EcotableError.
#include "game/core/DataManager.hpp"
#include "game/core/economy/EconomyLists.hpp"
#include "game/core/economy/EcotableError.hpp"
#include "game/core/economy/EcotableLoader.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const qf::quayForge_Ecotable table = qf::EcotableLoader::Parse(text, "fuzz.json");
        qf::EconomyLists lists;
        lists.BuildFrom(table);
        qf::DataManager::StateLimits::Of(table);
    } catch (const qf::EcotableError&) {
        // A clear refusal is the expected answer to a bad table.
    }
    return 0;
}
