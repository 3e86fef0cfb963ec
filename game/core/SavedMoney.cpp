/*
 * Read takes the range-checked float first and lets the exact text replace it only if that text
 * parses whole, lies in range and rounds to the same float; Write stores both forms together.
 */
#include "game/core/SavedMoney.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/core/SavedValueReader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace qf {

namespace {

std::string ExactKey(std::string_view key) {
    return std::string(key) + "Exact";
}

}  // namespace

double SavedMoney::Read(SavedValueReader& read, const eng::KeyValueStore& store,
                        std::string_view key, double def, double hi) {
    const float rounded = read.Float(key, static_cast<float>(def), 0.0f, static_cast<float>(hi));
    const std::string text = store.GetString(ExactKey(key));
    if (text.empty()) {
        return rounded;
    }
    char* end = nullptr;
    const double exact = std::strtod(text.c_str(), &end);
    const bool whole = end && *end == '\0';
    // With 1250.1 saved, the text rounds to the stored float and is returned in full; if the float
    // has since become 900, they differ and 900 is returned.
    if (!whole || !std::isfinite(exact) || exact < 0.0 || exact > hi ||
        static_cast<float>(exact) != rounded) {
        return rounded;
    }
    return exact;
}

void SavedMoney::Write(eng::KeyValueStore& store, std::string_view key, double money) {
    store.SetFloat(key, static_cast<float>(money));
    store.SetString(ExactKey(key), fmt::format("{}", money));
}

}  // namespace qf
