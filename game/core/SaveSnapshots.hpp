#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace qf {

// The last three states of the game kept inside the save itself, ten minutes of play apart,
// each as a save code (SaveTransfer): a save spoilt by anything but the disk (a bad import, a
// hand edit, a fault of the game) comes back with minutes lost, not all. Snapshot 1 is the
// newest.
class SaveSnapshots {
public:
    static constexpr int kKept = 3;
    static constexpr double kIntervalSeconds = 600.0;
    // Play seconds since the last snapshot, saved so short sessions add up.
    static constexpr const char* kPlayKey = "saveSnapshotPlay";

    static bool IsSnapshotKey(std::string_view key);

    // Keeps the store's current state (snapshots aside) as snapshot 1, moving the others down
    // and dropping the oldest. `when` is the local date-time text shown in the list.
    static void Take(eng::KeyValueStore& store, std::string_view when);
    // Keeps another state, given as a save code, as snapshot 1 in the same way (the save of
    // another device the player did not choose).
    static void Keep(eng::KeyValueStore& store, const std::string& code, std::string_view when);

    struct Info {
        int number = 0;
        std::string when;
        float money = 0.0f;
        bool sound = false;  // its code still checks out
    };
    static std::vector<Info> List(const eng::KeyValueStore& store);

    // Replaces the state with snapshot `number` (1..kKept). The state it replaces is kept as
    // snapshot 1 (taken at `when`), the others moving down, so a restore can itself be undone.
    static bool Restore(eng::KeyValueStore& store, int number, std::string_view when,
                        std::string& error);
};

}  // namespace qf
