/*
 * Looks up a key, brings the value to the requested numeric type if that loses nothing, then
 * applies the caller's range. Int and Float follow the same path, and Flag is Int with a range of
 * 0 to 1. Each departure from the stored value goes through Report, which counts and logs it; the
 * store itself is only read, so a repair lasts only if the caller saves the result.
 */
#include "game/core/SavedValueReader.hpp"

#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace qf {

namespace {

std::string TypeName(const eng::StoreValue& value) {
    // Indexed by the variant's alternative, so the order must stay int, float, string.
    static constexpr const char* kNames[] = {"an int", "a float", "a text"};
    return kNames[value.index()];
}

}  // namespace

SavedValueReader::SavedValueReader(const eng::KeyValueStore& savedStore, eng::Log& readLog)
    : store(savedStore), log(readLog) {}

void SavedValueReader::Report(std::string_view key, const std::string& what,
                              const std::string& used) {
    ++repairs;
    log.Write(fmt::format("Saved value '{}' {}; using {}", key, what, used));
}

int SavedValueReader::Int(std::string_view key, int def, int lo, int hi, OutOfRange outside) {
    const eng::StoreValue* stored = store.Find(key);
    // The default is returned as given, without a check against the range.
    if (!stored) {
        return def;
    }
    long long value = 0;
    if (const int* i = std::get_if<int>(stored)) {
        value = *i;
    } else if (const float* f = std::get_if<float>(stored);
               f && std::isfinite(*f) && std::trunc(*f) == *f && std::fabs(*f) < 2147483648.0f) {
        value = static_cast<long long>(*f);
        Report(key, fmt::format("is the float {}, expected an int", *f), fmt::format("{}", value));
    } else {
        Report(key, fmt::format("is {}, expected an int", TypeName(*stored)),
               fmt::format("the default {}", def));
        return def;
    }
    // A converted float is checked here as well: 9.0 with a range of 0..5 is reported twice and
    // ends as 5.
    if (value >= lo && value <= hi) {
        return static_cast<int>(value);
    }
    if (outside == OutOfRange::Default) {
        Report(key, fmt::format("= {} is not one of {}..{}", value, lo, hi),
               fmt::format("the default {}", def));
        return def;
    }
    // Clamping needs an upper bound no lower than the lower one. With lo 0 and hi -1, as for an
    // empty list, the result is 0.
    const int kept = static_cast<int>(std::clamp<long long>(value, lo, std::max(lo, hi)));
    Report(key, fmt::format("= {} is outside {}..{}", value, lo, hi), fmt::format("{}", kept));
    return kept;
}

int SavedValueReader::Flag(std::string_view key, int def) {
    return Int(key, def, 0, 1, OutOfRange::Default);
}

float SavedValueReader::Float(std::string_view key, float def, float lo, float hi) {
    const eng::StoreValue* stored = store.Find(key);
    if (!stored) {
        return def;
    }
    float value = 0.0f;
    if (const float* f = std::get_if<float>(stored)) {
        value = *f;
    } else if (const int* i = std::get_if<int>(stored);
               i && static_cast<double>(static_cast<float>(*i)) == static_cast<double>(*i)) {
        value = static_cast<float>(*i);
        Report(key, fmt::format("is the int {}, expected a float", *i), fmt::format("{}", value));
    } else {
        Report(key, fmt::format("is {}, expected a float", TypeName(*stored)),
               fmt::format("the default {}", def));
        return def;
    }
    // Must come before the range test, since every comparison with NaN is false and it would pass
    // as in range.
    if (std::isnan(value)) {
        Report(key, "is not a number", fmt::format("the default {}", def));
        return def;
    }
    if (value < lo || value > hi) {
        const float kept = std::clamp(value, lo, hi);
        Report(key, fmt::format("= {} is outside {}..{}", value, lo, hi), fmt::format("{}", kept));
        return kept;
    }
    return value;
}

}  // namespace qf
