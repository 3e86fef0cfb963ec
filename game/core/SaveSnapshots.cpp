/*
 * Keeps up to kKept save codes inside the store they describe, each under a numbered key with its
 * time text under a second one. Take exports the current state and hands it to Keep, which shifts
 * the older slots and writes slot 1. List and Restore decode a slot only when asked, so a damaged
 * code shows up there.
 */
#include "game/core/SaveSnapshots.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/core/SaveTransfer.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

constexpr std::string_view kPrefix = "saveSnapshot";

std::string CodeKey(int number) {
    return fmt::format("saveSnapshot{}", number);
}

std::string WhenKey(int number) {
    return fmt::format("saveSnapshotAt{}", number);
}

}  // namespace

// The slot keys and kPlayKey all begin with the prefix. Export leaves them out on this test;
// otherwise each snapshot would contain the earlier ones.
bool SaveSnapshots::IsSnapshotKey(std::string_view key) {
    return key.substr(0, kPrefix.size()) == kPrefix;
}

void SaveSnapshots::Take(eng::KeyValueStore& store, std::string_view when) {
    Keep(store, SaveTransfer::Export(store), when);
}

void SaveSnapshots::Keep(eng::KeyValueStore& store, const std::string& code,
                         std::string_view when) {
    // Runs from the oldest slot down, 2 to 3 and then 1 to 2, so that no slot is overwritten
    // before it has been copied.
    for (int n = kKept; n > 1; --n) {
        if (store.HasKey(CodeKey(n - 1))) {
            store.SetString(CodeKey(n), store.GetString(CodeKey(n - 1)));
            store.SetString(WhenKey(n), store.GetString(WhenKey(n - 1)));
        }
    }
    store.SetString(CodeKey(1), code);
    store.SetString(WhenKey(1), when);
}

std::vector<SaveSnapshots::Info> SaveSnapshots::List(const eng::KeyValueStore& store) {
    std::vector<Info> list;
    for (int n = 1; n <= kKept; ++n) {
        if (!store.HasKey(CodeKey(n))) {
            continue;
        }
        Info info;
        info.number = n;
        info.when = store.GetString(WhenKey(n));
        SaveTransfer::Decoded decoded = SaveTransfer::Decode(store.GetString(CodeKey(n)));
        info.sound = decoded.ok;
        for (const eng::StoreEntry& e : decoded.entries) {
            if (e.key == "moneyTotal" && std::holds_alternative<float>(e.value)) {
                info.money = std::get<float>(e.value);
            }
        }
        list.push_back(info);
    }
    return list;
}

bool SaveSnapshots::Restore(eng::KeyValueStore& store, int number, std::string_view when,
                            std::string& error) {
    if (number < 1 || number > kKept || !store.HasKey(CodeKey(number))) {
        error = fmt::format("there is no snapshot {}", number);
        return false;
    }
    // Decoded before Take shifts the slots: restoring number 3 afterwards would read what had been
    // number 2.
    SaveTransfer::Decoded decoded = SaveTransfer::Decode(store.GetString(CodeKey(number)));
    if (!decoded.ok) {
        error = fmt::format("snapshot {} cannot be used: {}", number, decoded.error);
        return false;
    }
    Take(store, when);
    SaveTransfer::ReplaceAll(store, decoded.entries);
    return true;
}

}  // namespace qf
