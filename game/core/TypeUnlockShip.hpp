#pragma once
#include <string_view>

namespace qf {

// Lock state of a ship type; stored under its member's name.
enum class TypeUnlockShip : int { Lock = 0, Unlock = 1 };

// "Lock" or "Unlock".
constexpr std::string_view TypeUnlockShipName(TypeUnlockShip type) {
    return type == TypeUnlockShip::Lock ? "Lock" : "Unlock";
}

// Only the exact text "Lock" is a lock; any other text, or none, reads as unlocked.
constexpr TypeUnlockShip TypeUnlockShipFromName(std::string_view name) {
    return name == "Lock" ? TypeUnlockShip::Lock : TypeUnlockShip::Unlock;
}

}  // namespace qf
