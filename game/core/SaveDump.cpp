#include "game/core/SaveDump.hpp"

#include "game/core/SaveTransfer.hpp"

#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <variant>

namespace qf {

namespace {

// A JSON string; bytes that are not UTF-8 (a save edited by hand) become U+FFFD.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON text of a stored value: ints in decimal, floats shortest round-trip (JSON has no
// infinities or NaN, so those print as null), strings quoted and escaped.
std::string ValueText(const eng::StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return fmt::format("{}", *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        return std::isfinite(*f) ? fmt::format("{}", *f) : std::string("null");
    }
    return Quoted(std::get<std::string>(value));
}

}  // namespace

std::vector<std::string> SaveDump::Lines(const eng::KeyValueStore& store) {
    std::vector<std::string> lines;
    for (const eng::StoreEntry& entry : store.Entries()) {
        // The cloud token is a password: it is never printed.
        const bool secret = entry.key == SaveTransfer::kCloudTokenKey;
        lines.push_back(fmt::format(R"({{"key": {}, "type": "{}", "value": {}}})",
                                    Quoted(entry.key), entry.TypeName(),
                                    secret ? Quoted("(hidden)") : ValueText(entry.value)));
    }
    return lines;
}

}  // namespace qf
