#pragma once
#include <string>

namespace qf::test {

// A fixture file of the economy tests.
inline std::string EconomyFixture(const std::string& name) {
    return std::string(QF_TEST_DATA_DIR) + "/economy/" + name;
}

// The game's own table, as shipped.
inline std::string ShippedEcotable() {
    return std::string(QF_TEST_DATA_DIR) + "/../../assets/economy/ecotable.json";
}

}  // namespace qf::test
