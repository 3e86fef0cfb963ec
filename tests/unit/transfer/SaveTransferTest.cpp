/*
 * Tests turning a whole save into a one-line text code and back, and the snapshots that guard a
 * save against being replaced. Export reads a store into a code, Decode checks a code and lists
 * its entries, and Import replaces a store's content after putting the old state into the snapshot
 * list. SaveSnapshots keeps that list newest first and restores from it by a number that starts at
 * 1. Most tests run on a memory backend; the last uses SQLite to show that a removal reaches the
 * disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"
#include "tests/unit/store/StoreTestDir.hpp"

namespace {

using eng::KeyValueStore;
using qf::SaveSnapshots;
using qf::SaveTransfer;

// Member order matters: store is built from backend and log, so both must be declared before it,
// and log must outlive it. The store owns the backend, so the raw pointer must not be deleted.
struct Transfer : testing::Test {
    Transfer() { log.Capture(true, false); }
    eng::Log log;
    eng::MemoryBackend* backend = new eng::MemoryBackend();
    KeyValueStore store{std::unique_ptr<eng::MemoryBackend>(backend), log};
};

// Lets tests compare floats where == misleads: a NaN is unequal to itself, and -0.0 equals 0.0.
std::string Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return std::to_string(b);
}

TEST_F(Transfer, ExportThenImportGivesBackEveryKeyExactly) {
    store.SetFloat("moneyTotal", 16777216.0f);
    store.SetFloat("nan", std::nanf("7"));
    store.SetFloat("negzero", -0.0f);
    store.SetInt("min", INT32_MIN);
    store.SetString("exittime", "2026-12-25T12:00:00.000");
    // The length 5 covers a, NUL, b, line feed and the byte 0xFF, which is not valid UTF-8, so
    // strings must travel as raw bytes.
    store.SetString("odd", std::string("a\0b\n\xff", 5));
    store.SetString("", "empty key");
    const std::string code = SaveTransfer::Export(store);
    EXPECT_EQ(code.rfind("QF1.", 0), 0u);
    EXPECT_EQ(code.find_first_of(" \n\r\t"), std::string::npos);  // one line, nothing to escape

    eng::Log otherLog;
    KeyValueStore other{std::make_unique<eng::MemoryBackend>(), otherLog};
    other.SetInt("staleKey", 3);  // not in the code: removed
    // "now" is the label for the snapshot of the replaced state and comes back as its when field
    // below.
    SaveTransfer::Decoded imported = SaveTransfer::Import(other, code + "\n", "now");
    ASSERT_TRUE(imported.ok) << imported.error;
    EXPECT_FALSE(other.HasKey("staleKey"));
    EXPECT_EQ(other.GetFloat("moneyTotal"), 16777216.0f);
    EXPECT_EQ(Bits(other.GetFloat("nan")), Bits(std::nanf("7")));
    EXPECT_EQ(Bits(other.GetFloat("negzero")), Bits(-0.0f));
    EXPECT_EQ(other.GetInt("min"), INT32_MIN);
    EXPECT_EQ(other.GetString("odd"), std::string("a\0b\n\xff", 5));
    EXPECT_EQ(other.GetString(""), "empty key");
    // The save it replaced is kept as snapshot 1.
    ASSERT_EQ(SaveSnapshots::List(other).size(), 1u);
    EXPECT_EQ(SaveSnapshots::List(other)[0].when, "now");
}

// A code as an editor or a paste leaves it: it used to be refused.
TEST_F(Transfer, TheCloudLinkNeitherLeavesWithACodeNorIsReplacedByOne) {
    store.SetFloat("moneyTotal", 10.0f);
    store.SetString("cloudToken", "0123456789abcdef0123456789abcdef");
    store.SetInt("cloudRevision", 4);
    const std::string code = SaveTransfer::Export(store);
    const SaveTransfer::Decoded decoded = SaveTransfer::Decode(code);
    ASSERT_TRUE(decoded.ok);
    // Three keys were set but one is exported: cloudToken and cloudRevision belong to the device,
    // not to the save.
    ASSERT_EQ(decoded.entries.size(), 1u);
    EXPECT_EQ(decoded.entries[0].key, "moneyTotal");

    // A code made by hand to carry a token plants none, and the device keeps its own link.
    eng::Log otherLog;
    KeyValueStore other{std::make_unique<eng::MemoryBackend>(), otherLog};
    other.SetString("cloudToken", "ffffffffffffffffffffffffffffffff");
    // Encode takes a list of entries directly, so this code need not come from a store's export.
    const std::string planted = SaveTransfer::Encode(
        {{"moneyTotal", 99.0f}, {"cloudToken", std::string("00000000000000000000000000000000")}});
    ASSERT_TRUE(SaveTransfer::Import(other, planted, "now").ok);
    EXPECT_EQ(other.GetFloat("moneyTotal"), 99.0f);
    EXPECT_EQ(other.GetString("cloudToken"), "ffffffffffffffffffffffffffffffff");
}

TEST_F(Transfer, ACodeIsTakenOutOfBlanksLineEndsAndAByteOrderMark) {
    store.SetFloat("moneyTotal", 1250.5f);
    const std::string code = SaveTransfer::Export(store);
    const std::string bom = "\xEF\xBB\xBF";
    // The mark may stand before or after leading white space, so stripping only one of them, or
    // both in one fixed order, would fail on some of these texts.
    for (const std::string& text :
         {bom + code, bom + code + "\r\n", "\t " + code + " \n\n", "\n" + bom + code + "\t"}) {
        SaveTransfer::Decoded d = SaveTransfer::Decode(text);
        EXPECT_TRUE(d.ok) << d.error;
        ASSERT_EQ(d.entries.size(), 1u);
        EXPECT_EQ(std::get<float>(d.entries[0].value), 1250.5f);
    }
    // Inside the code a blank is still a changed character.
    EXPECT_FALSE(SaveTransfer::Decode(code.substr(0, 8) + " " + code.substr(8)).ok);
}

TEST_F(Transfer, EveryChangedLostOrAddedCharacterIsRefused) {
    store.SetFloat("moneyTotal", 1250.5f);
    store.SetInt("numLevel", 12);
    store.SetString("exittime", "2026-12-25T12:00:00.000");
    const std::string code = SaveTransfer::Export(store);
    int refused = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        // Substitutes equal to the current character are skipped, since they change nothing. At
        // least four real changes remain for each position, prefix included.
        for (char c : {'A', 'z', '0', '-', '.'}) {
            if (code[i] == c) {
                continue;
            }
            std::string changed = code;
            changed[i] = c;
            SaveTransfer::Decoded d = SaveTransfer::Decode(changed);
            EXPECT_FALSE(d.ok) << "character " << i << " changed to " << c;
            EXPECT_TRUE(d.entries.empty());
            refused += d.ok ? 0 : 1;
        }
        std::string lost = code;
        lost.erase(i, 1);
        EXPECT_FALSE(SaveTransfer::Decode(lost).ok) << "character " << i << " lost";
    }
    EXPECT_FALSE(SaveTransfer::Decode(code + "A").ok);
    // Guards against a loop that tested nothing, as it would with an empty code.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(SaveTransfer::Decode(code.substr(0, 10) + "x" + code.substr(11)).error,
              "this save code is damaged: a character was changed, lost or added");
    // The version is reported ahead of any damage, so a code from another version gets a message
    // that fits.
    EXPECT_EQ(SaveTransfer::Decode("QF9" + code.substr(3)).error,
              "this save code is of an unknown version ('QF9')");
    EXPECT_EQ(SaveTransfer::Decode("hello").error, "this is not a save code");

    // A refused import leaves the store as it was.
    store.SetInt("numLevel", 13);
    std::string bad = code;
    // Switching between A and B makes sure the character really changes, whatever it was.
    bad[8] = bad[8] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(SaveTransfer::Import(store, bad, "now").ok);
    EXPECT_EQ(store.GetInt("numLevel"), 13);
    EXPECT_TRUE(SaveSnapshots::List(store).empty());
}

TEST_F(Transfer, TheLastThreeSnapshotsAreKeptNewestFirstAndOneRestoresADamagedSave) {
    for (int i = 1; i <= 4; ++i) {
        store.SetFloat("moneyTotal", 100.0f * static_cast<float>(i));
        store.SetInt("numLevel", i);
        SaveSnapshots::Take(store, "t" + std::to_string(i));
    }
    const std::vector<SaveSnapshots::Info> list = SaveSnapshots::List(store);
    // Four were taken and three remain: t4, t3 and t2, with t1 dropped.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].when, "t4");
    EXPECT_EQ(list[0].money, 400.0f);
    EXPECT_EQ(list[2].when, "t2");
    EXPECT_TRUE(list[2].sound);

    // The state is spoilt (a bad import, a hand edit): a snapshot brings it back.
    store.SetString("moneyTotal", "garbage");
    store.SetInt("numLevel", -5);
    store.SetInt("junk", 1);
    std::string error;
    // Number 2 is t3 in the list t4, t3, t2, hence 300 and level 3. The snapshot has to be chosen
    // before the current state is pushed as t5; afterwards number 2 would be t4, with 400.
    ASSERT_TRUE(SaveSnapshots::Restore(store, 2, "t5", error)) << error;
    EXPECT_EQ(store.GetFloat("moneyTotal"), 300.0f);
    EXPECT_EQ(store.GetInt("numLevel"), 3);
    EXPECT_FALSE(store.HasKey("junk"));
    // The state it replaced is snapshot 1 (it used to be lost for good), the others move down.
    std::vector<std::string> when;
    for (const SaveSnapshots::Info& info : SaveSnapshots::List(store)) {
        when.push_back(info.when);
    }
    EXPECT_EQ(when, (std::vector<std::string>{"t5", "t4", "t3"}));
    // So the restore itself can be undone.
    ASSERT_TRUE(SaveSnapshots::Restore(store, 1, "t6", error)) << error;
    EXPECT_EQ(store.GetString("moneyTotal"), "garbage");
    EXPECT_EQ(store.GetInt("numLevel"), -5);
    EXPECT_EQ(store.GetInt("junk"), 1);
    EXPECT_FALSE(SaveSnapshots::Restore(store, 4, "t7", error));
    EXPECT_EQ(error, "there is no snapshot 4");
}

TEST(TransferOnDisk, ARemovedKeyIsGoneAfterReopening) {
    qftest::StoreTestDir dir;
    eng::Log log;
    log.Capture(true, false);
    const std::string file = dir.File("save.db");
    {
        KeyValueStore store(std::make_unique<eng::SqliteBackend>(file, log), log);
        store.SetInt("keep", 1);
        // "drop" is committed first, so the later Remove has to delete a stored row and not merely
        // cancel a pending write. The block then closes the store, so the checks below read from
        // the file.
        store.SetInt("drop", 2);
        ASSERT_TRUE(store.Commit());
        store.Remove("drop");
        store.SetInt("keep", 3);
        ASSERT_TRUE(store.Commit());
    }
    KeyValueStore store(std::make_unique<eng::SqliteBackend>(file, log), log);
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_EQ(store.GetInt("keep"), 3);
}

}  // namespace
