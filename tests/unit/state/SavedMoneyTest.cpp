/*
 * Checks that SavedMoney keeps an amount under two keys, a float and an exact text, and which of
 * them is believed on reading. The text counts only if it is a valid amount and agrees with the
 * float; otherwise the float is used.
 */
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/SavedMoney.hpp"
#include "game/core/SavedValueReader.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace qf::test {
namespace {

constexpr double kMax = std::numeric_limits<float>::max();

struct SavedMoneyTest : testing::Test {
    SavedMoneyTest() : store(std::make_unique<eng::MemoryBackend>(), log) {
        // Captures what is logged, so the repairs provoked below can be examined.
        log.Capture(true, false);
    }
    double Read() {
        SavedValueReader read(store, log);
        return SavedMoney::Read(read, store, "moneyTotal", 0.0, kMax);
    }
    // Declared before the store because members are built in order and the store is constructed
    // with the log.
    eng::Log log;
    eng::KeyValueStore store;
};

TEST_F(SavedMoneyTest, MoneyPastFloatPrecisionComesBackExactlyAndTheFloatKeyStaysReadable) {
    // 1e15 + 500.25: a float would lose the 500.25 altogether.
    const double money = 1e15 + 500.25;
    // Near 1e15 doubles lie 0.125 apart, so the .25 is held exactly and the comparison needs no
    // tolerance.
    SavedMoney::Write(store, "moneyTotal", money);
    EXPECT_EQ(Read(), money);
    EXPECT_EQ(store.GetFloat("moneyTotal", -1.0f), static_cast<float>(money));
}

TEST_F(SavedMoneyTest, TheFloatHoldsWhereTheExactTextIsMissingBrokenOrOlder) {
    struct Case {
        const char* name;
        float floatKey;
        std::optional<std::string> exact;
        double expected;
    };
    // The text 1000000000000500 rounds to the same float as 1e15, so it agrees and wins; against
    // 3000 it does not, and the float wins.
    const Case cases[] = {
        {"a save from before the exact key", 1250.5f, std::nullopt, 1250.5},
        {"the exact text agrees", 1e15f, std::string("1000000000000500"), 1000000000000500.0},
        // An older game spent money after the newer one saved: its float is the newer value.
        {"an older game wrote the float later", 3000.0f, std::string("1000000000000500"), 3000.0},
        {"not a number", 1250.5f, std::string("12abc"), 1250.5},
        {"negative", 0.0f, std::string("-5"), 0.0},
        {"infinite", 1250.5f, std::string("inf"), 1250.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetFloat("moneyTotal", c.floatKey);
        if (c.exact) {
            store.SetString("moneyTotalExact", *c.exact);
        } else {
            store.Remove("moneyTotalExact");
        }
        EXPECT_EQ(Read(), c.expected);
    }
}

}  // namespace
}  // namespace qf::test
