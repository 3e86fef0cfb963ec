#pragma once

namespace qf {

// The three upgrades of a workshop zone, in the order of its rows and of a zone's level arrays.
enum class UpgradeKind : int {
    Earning = 0,
    Speed = 1,
    Workers = 2,
};
inline constexpr int kUpgradeKinds = 3;

}  // namespace qf
