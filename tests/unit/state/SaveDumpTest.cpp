/*
 * Checks that SaveDump::Lines turns a store into one JSON object per key, sorted by key, with the
 * type named and strings escaped.
 */
#include "game/core/SaveDump.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace qf::test {
namespace {

TEST(SaveDump, OneSortedJsonObjectPerKeyWithShortestFloats) {
    eng::Log log;
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), log};
    store.SetFloat("moneyTotal", 1250.5f);
    // Expected back as 0.1, the shortest text that reads as the same float, and not as the longer
    // 0.10000000149.
    store.SetFloat("currentExp", 0.1f);
    store.SetFloat("moneyPerPart", 500.0f);
    store.SetFloat("big", 3.4028235e38f);
    // JSON has no NaN, so null takes its place.
    store.SetFloat("broken", std::nanf(""));
    store.SetInt("levelEarning0", -3);
    store.SetString("exittime", "2026-03-03T09:30:00.125");
    store.SetString("quote", "a \"b\"\n");
    store.SetString("cloudToken", "0123456789abcdef0123456789abcdef");  // a secret: never printed
    // The cloudToken line needs the delimiter x because its text contains a closing bracket
    // followed by a quote, which would end a plain raw string. The float 500 prints without a
    // fraction, so only the type field tells it from an int.
    const std::vector<std::string> expected = {
        R"({"key": "big", "type": "float", "value": 3.4028235e+38})",
        R"({"key": "broken", "type": "float", "value": null})",
        R"x({"key": "cloudToken", "type": "string", "value": "(hidden)"})x",
        R"({"key": "currentExp", "type": "float", "value": 0.1})",
        R"({"key": "exittime", "type": "string", "value": "2026-03-03T09:30:00.125"})",
        R"({"key": "levelEarning0", "type": "int", "value": -3})",
        R"({"key": "moneyPerPart", "type": "float", "value": 500})",
        R"({"key": "moneyTotal", "type": "float", "value": 1250.5})",
        R"({"key": "quote", "type": "string", "value": "a \"b\"\n"})",
    };
    EXPECT_EQ(SaveDump::Lines(store), expected);
}

}  // namespace
}  // namespace qf::test
