/*
 * Keeps the whole save as one JSON text in a single storage item, with a decoded copy in
 * `committed`. The constructor reads the item once and settles whether the backend is open: a
 * refused storage, a newer save or a damaged one that cannot be moved aside closes it for good.
 * Load answers from `committed` without touching the storage. A commit builds the next state
 * beside `committed`, encodes all of it and adopts it only after the storage took the text, so
 * memory and item stay in step when a write fails.
 */
#include "engine/store/BrowserStorageBackend.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <limits>

namespace eng {

namespace {

// Decode takes an item with any other "format" for a damaged save, so changing this text would
// send existing saves aside.
constexpr const char* kFormat = "quayforge-save";

// Local time, so the same stamp can come up twice when the clocks go back; MoveAside numbers the
// names that collide.
std::string Stamp(const BrowserStorageBackend::Clock& clock) {
    std::time_t now = clock ? clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Copies the bytes without converting the number: 1.0f gives 1065353216, and BitsFloat turns that
// back into 1.0f.
uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads one [type, value] pair. `value` is written only on success. The JSON type is tested before
// each get, because get throws on a value of the wrong kind.
bool DecodeValue(const nlohmann::json& pair, StoreValue& value) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned()) {
        return false;
    }
    const uint64_t type = pair[0].get<uint64_t>();
    const nlohmann::json& v = pair[1];
    switch (type) {
        // A number written with a fraction or an exponent parses as floating point, so 1.5 and 1e3
        // are refused even though the latter is whole.
        case 0: {
            if (!v.is_number_integer()) {
                return false;
            }
            const int64_t n = v.get<int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                return false;
            }
            value = StoreValue(std::in_place_index<0>, static_cast<int>(n));
            return true;
        }
        case 1: {
            // The parser keeps a number without a minus sign as unsigned, so -1 fails the first
            // test and 4294967296 the second.
            if (!v.is_number_unsigned() || v.get<uint64_t>() > 0xFFFFFFFFull) {
                return false;
            }
            value = StoreValue(std::in_place_index<1>,
                               BitsFloat(static_cast<uint32_t>(v.get<uint64_t>())));
            return true;
        }
        case 2:
            if (!v.is_string()) {
                return false;
            }
            value = StoreValue(std::in_place_index<2>, v.get<std::string>());
            return true;
        default:
            return false;
    }
}

}  // namespace

// The type number written is the variant's index, which DecodeValue switches on, so reordering the
// variant's alternatives would change the meaning of existing saves.
std::string BrowserStorageBackend::Encode(const std::map<std::string, StoreValue>& entries) {
    // Made an object explicitly: a default json value is null, and an empty store would then be
    // written as null entries, which Decode refuses.
    nlohmann::json items = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        switch (value.index()) {
            case 0:
                items[key] = nlohmann::json::array({0, std::get<0>(value)});
                break;
            case 1:
                items[key] = nlohmann::json::array({1, FloatBits(std::get<1>(value))});
                break;
            default:
                items[key] = nlohmann::json::array({2, std::get<2>(value)});
                break;
        }
    }
    nlohmann::json doc = {
        {"format", kFormat}, {"version", BrowserStorageBackend::kVersion}, {"entries", items}};
    // Bytes that are not UTF-8 cannot be JSON text: they become U+FFFD rather than failing
    // every save from then on.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Checks from the outside in: text, format, version, then the entries. `entries` is replaced only
// when all of them pass; on failure it keeps what it held and `reason` is set.
bool BrowserStorageBackend::Decode(const std::string& text,
                                   std::map<std::string, StoreValue>& entries, std::string& reason,
                                   bool* newer) {
    if (newer) {
        *newer = false;
    }
    // The parser would stop at a NUL and take what comes before it for the whole save.
    if (text.find('\0') != std::string::npos) {
        reason = "holds a NUL character";
        return false;
    }
    // The last argument turns exceptions off: bad text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = "not JSON";
        return false;
    }
    auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != kFormat) {
        reason = "not a QuayForge save";
        return false;
    }
    auto version = doc.find("version");
    // Tested before the exact match below, which would otherwise call a later version damaged.
    // With kVersion at 1, version 2 is newer, while 0, "1" or a missing version is unknown.
    if (version != doc.end() && version->is_number_integer() && *version > kVersion) {
        reason =
            fmt::format("made by a newer version of the game (save version {})", version->dump());
        if (newer) {
            *newer = true;
        }
        return false;
    }
    if (version == doc.end() || !version->is_number_integer() || *version != kVersion) {
        reason = "unknown save version";
        return false;
    }
    auto items = doc.find("entries");
    if (items == doc.end() || !items->is_object()) {
        reason = "no entries";
        return false;
    }
    // Collected apart from `entries`, so one bad value refuses the whole save without leaving half
    // of it behind.
    std::map<std::string, StoreValue> read;
    for (auto it = items->begin(); it != items->end(); ++it) {
        StoreValue value;
        if (!DecodeValue(it.value(), value)) {
            reason = fmt::format("bad value for key {}", it.key());
            return false;
        }
        read.emplace(it.key(), std::move(value));
    }
    entries = std::move(read);
    return true;
}

// Copies first and removes last, so a failure in between leaves two copies rather than none.
std::string BrowserStorageBackend::MoveAside(BrowserStorage& storage, const std::string& itemName,
                                             std::string_view tag, Log& log, const Clock& clock) {
    // Only tells whether there is something to move; Copy transfers the text itself, since it may
    // keep stored text that Get cannot give back exactly.
    std::optional<std::string> text = storage.Get(itemName);
    if (!text) {
        return {};
    }
    const std::string base = fmt::format("{}.{}-{}", itemName, tag, Stamp(clock));
    std::string target = base;
    // Stops at the first free name: with the base and "-1" taken, the result ends in "-2". Without
    // this a second move within the same second would overwrite the first.
    for (int n = 1; storage.Get(target); ++n) {
        target = fmt::format("{}-{}", base, n);
    }
    std::string error;
    if (!storage.Copy(itemName, target, error)) {
        log.Write(fmt::format("Could not move save {} aside ({})", itemName, error));
        return {};
    }
    storage.Remove(itemName);
    log.Write(fmt::format("Moved save {} to {}", itemName, target));
    return target;
}

BrowserStorageBackend::BrowserStorageBackend(std::unique_ptr<BrowserStorage> browserStorage,
                                             std::string name, Log& storeLog, Clock clock)
    : storage(std::move(browserStorage)), itemName(std::move(name)), log(storeLog) {
    if (std::string why = storage->Unavailable(); !why.empty()) {
        open = false;
        closedReason = why;
        log.Write(fmt::format("Cannot save here: {}; running without saving", why));
        return;
    }
    std::optional<std::string> text = storage->Get(itemName);
    // `committed` stays empty and the backend open, so the first commit creates the item.
    if (!text) {
        return;  // a first start
    }
    std::string reason;
    if (Decode(*text, committed, reason, &newerSave)) {
        return;
    }
    committed.clear();
    // Has to come before MoveAside, which would take the newer game's save away from its name.
    if (newerSave) {
        open = false;
        closedReason = fmt::format("the save {} was made by a newer version of the game", itemName);
        log.Write(
            fmt::format("Save {} is {}; leaving it as it is and saving nothing", itemName, reason));
        return;
    }
    movedAside = MoveAside(*storage, itemName, "corrupt", log, clock);
    // An empty name means that the damaged text still sits under the save's own name; closing
    // keeps the first commit from overwriting it.
    if (movedAside.empty()) {
        open = false;
        closedReason = fmt::format("the save {} is damaged and could not be kept aside", itemName);
        log.Write(fmt::format(
            "Save {} is corrupt ({}) and could not be moved aside; running without saving",
            itemName, reason));
        return;
    }
    log.Write(fmt::format("Save {} is corrupt ({}); moved it to {} and starting with an empty save",
                          itemName, reason, movedAside));
}

// Set only in the constructor, together with `open`, so the answer holds for the whole run. A
// failed write does not change it, which lets KeyValueStore treat that failure as one to retry.
std::string BrowserStorageBackend::MemoryOnlyReason() const {
    return closedReason;
}

std::vector<StoreEntry> BrowserStorageBackend::Load() {
    std::vector<StoreEntry> entries;
    entries.reserve(committed.size());
    for (const auto& [key, value] : committed) {
        entries.push_back({key, value});
    }
    return entries;
}

bool BrowserStorageBackend::Write(const std::vector<StoreEntry>& changes, std::string& error) {
    return WriteAndRemove(changes, {}, error);
}

// Changes go in before removals, so a key in both lists ends up removed; for a key listed twice in
// `changes` the last value wins. Removing an absent key does nothing.
bool BrowserStorageBackend::WriteAndRemove(const std::vector<StoreEntry>& changes,
                                           const std::vector<std::string>& removed,
                                           std::string& error) {
    if (!open) {
        error = closedReason;
        return false;
    }
    // The whole save with the changes in, adopted only once the item holds it.
    std::map<std::string, StoreValue> next = committed;
    for (const StoreEntry& change : changes) {
        next[change.key] = change.value;
    }
    for (const std::string& key : removed) {
        next.erase(key);
    }
    // Encodes every entry even for a single change. When Set fails, `next` is dropped and
    // `committed` still matches the old item, so the caller can send the same changes again.
    if (!storage->Set(itemName, Encode(next), error)) {
        return false;
    }
    committed = std::move(next);
    return true;
}

}  // namespace eng
