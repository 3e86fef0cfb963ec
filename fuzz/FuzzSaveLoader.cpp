// Fuzzes the save loader: the save file as SQLite reads it (any bytes), and the game state read
// from any stored keys, types and values. Neither may crash, read out of bounds, overflow or leak,
// and every loaded level, index and flag must lie within what the game can use.
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/store/SqliteBackend.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"
#include "game/core/YardState.hpp"
#include "game/core/economy/EcotableLoader.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The real economy table, read once: the limits the loaded state must keep within.
const std::shared_ptr<const qf::quayForge_Ecotable>& Table() {
    // A function-local static is built on the first call and kept, so later runs hand out the same
    // table instead of parsing the JSON again. It is shared because each run gives it to a new
    // DataManager.
    static const std::shared_ptr<const qf::quayForge_Ecotable> table =
        std::make_shared<const qf::quayForge_Ecotable>(
            qf::EcotableLoader::Load(QF_ASSET_DIR "/economy/ecotable.json"));
    return table;
}

// Entries from bytes: [type][key length][key][value...] repeated, with keys drawn often from
// the game's own names so the rules are reached.
std::vector<eng::StoreEntry> Entries(const uint8_t* data, size_t size) {
    // There are 46 names, and the name byte is read against that count: 0 to 45 give the bare
    // name, 46 to 91 the same names with a number behind, and 92 to 255 a raw key. Adding or
    // moving a name changes what stored inputs decode to.
    static const char* kNames[] = {"moneyTotal",
                                   "moneyPerPart",
                                   "numPartCompleted",
                                   "numPartDecorCompleted",
                                   "levelEarning",
                                   "levelSpeed",
                                   "levelWorker",
                                   "operatorUnlock",
                                   "sessionClaim",
                                   "hireCaptain",
                                   "captainID",
                                   "parkingSlot",
                                   "musicStatus",
                                   "soundStatus",
                                   "notiStatus",
                                   "numLevel",
                                   "statusLevelUp",
                                   "exittime",
                                   "currentExp",
                                   "levelSaleSlot",
                                   "levelSaleSpeed",
                                   "levelSalePrice",
                                   "timeOnline",
                                   "numSRClaimed",
                                   "isSRClaimed",
                                   "numUpgrade",
                                   "tutorialStep",
                                   "numStep1",
                                   "numStep2",
                                   "isParkingAvailable",
                                   "currentSaleZone",
                                   "currentSaleTime",
                                   "zoneFinish",
                                   "zoneIsAvailable",
                                   "isMapUnlocked",
                                   "numMapUnlocked",
                                   "isWaitToUnlock",
                                   "timeUnlockCounted",
                                   "day",
                                   "month",
                                   "year",
                                   "currentMap",
                                   "saveSnapshot",
                                   "saveSnapshotPlay",
                                   "saleShipLeftZone",
                                   "waitTurn"};
    std::vector<eng::StoreEntry> out;
    size_t at = 0;
    // Past the end this yields zeros, so an input cut off in the middle of a number still gives a
    // whole entry, with the absent bytes as 0.
    auto byte = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    // Four bytes, lowest first, whatever the host's byte order: 2C 01 00 00 reads as 300.
    auto word = [&]() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<uint32_t>(byte()) << (8 * i);
        }
        return v;
    };
    // Each pass takes at least the type byte, so the loop ends; the cap of 400 entries bounds the
    // work for long inputs.
    while (at < size && out.size() < 400) {
        const uint8_t head = byte();
        eng::StoreEntry e;
        const uint8_t name = byte();
        // Name byte 50 picks name 50 % 46 = 4, "levelEarning"; as 50 is not below 46 a further
        // byte is read, and 15 there gives 15 % 12 = 3, so the key is "levelEarning3".
        if (name < 2 * std::size(kNames)) {
            e.key = kNames[name % std::size(kNames)];
            if (name >= std::size(kNames)) {
                e.key += std::to_string(byte() % 12);
            }
        } else {
            const size_t n = std::min<size_t>(byte() % 24, size - std::min(at, size));
            e.key.assign(reinterpret_cast<const char*>(data + at), n);
            at += n;
        }
        // The remainder makes any type byte valid: 7 gives 1, a float. The type is drawn apart
        // from the key, so a name can arrive with a type the game does not store under it.
        switch (head % 3) {
            case 0:
                // The whole range is reachable, negatives included: FF FF FF FF becomes -1.
                e.value.emplace<0>(static_cast<int>(word()));
                break;
            case 1: {
                // The bits are copied rather than a number converted, so NaN, the infinities and
                // denormals reach the loader too.
                const uint32_t bits = word();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                e.value.emplace<1>(f);
                break;
            }
            default: {
                const size_t n = std::min<size_t>(byte(), size - std::min(at, size));
                e.value.emplace<2>(std::string(reinterpret_cast<const char*>(data + at), n));
                at += n;
                break;
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Aborts because the fuzzer reports a crash and keeps its input, while a plain return would count
// as a good run. The label on stderr tells which rule broke.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "loaded state out of range: %s\n", what);
        std::abort();
    }
}

// Builds a small yard around the store, loads it, and checks the result against the table's
// limits. The store stays the caller's and must outlive the call, as the engine holds only a
// pointer to it.
void LoadState(eng::KeyValueStore& store) {
    eng::Engine engine;
    engine.log.Capture(false, false);
    // A fixed moment, so that what the load derives from the time of day is the same each time an
    // input is replayed.
    eng::FixedClock clock{eng::DateTime{2026, 3, 3, 9, 30, 0, 0}};
    engine.store = &store;
    engine.clock = &clock;
    engine.BeginBuild();
    qf::LoadingManager* loading = qf::LoadingManager::CreateHolder(engine, 0);
    // One GameState, owned by the YardState component, is handed by reference to the three
    // managers below, so it has to exist before them.
    qf::GameState& state =
        engine.CreateGameObject("GameState")->AddComponent<qf::YardState>()->state;
    auto* data = engine.CreateGameObject("DataManager")->AddComponent<qf::DataManager>(state);
    // Set before either LoadData call, so that the table is in place when the stored levels are
    // read.
    data->upgradeDatas = Table();
    auto* ui = engine.CreateGameObject("GameUIManager")->AddComponent<qf::GameUIManager>(state);
    engine.CreateGameObject("GameManager")->AddComponent<qf::GameManager>(state);
    engine.EndBuild();
    loading->LoadData();
    data->LoadData();

    const auto& l = data->limits;
    // A strict upper bound: with 3 maps unlocked, only 0, 1 and 2 pass. It also fails when no map
    // is unlocked, since no index is below 0 and at least 0.
    Check(loading->currentMap >= 0 && loading->currentMap < data->state.numMapUnlocked,
          "currentMap");
    Check(data->state.numLevel >= 1 && data->state.numLevel <= qf::DataManager::kMaxLevel,
          "numLevel");
    for (int g = 0; g < 6; ++g) {
        // Levels count from 1, and the table's highest level is itself allowed.
        Check(data->state.listLevelEarning[g] >= 1 &&
                  data->state.listLevelEarning[g] <= l.maxLevelEarning,
              "levelEarning");
        Check(
            data->state.listLevelSpeed[g] >= 1 && data->state.listLevelSpeed[g] <= l.maxLevelSpeed,
            "levelSpeed");
        Check(data->state.listLevelWorker[g] >= 1 &&
                  data->state.listLevelWorker[g] <= l.maxLevelWorker,
              "levelWorker");
        // Flags are kept as numbers, so a stored 2 or -1 must have been brought to 0 or 1 by the
        // load.
        Check(data->state.listOperatorUnlock[g] == 0 || data->state.listOperatorUnlock[g] == 1,
              "operatorUnlock");
        Check(data->state.listZoneIsAvailable[g] == 0 || data->state.listZoneIsAvailable[g] == 1,
              "zoneIsAvailable");
        // These two counts are only held to be non-negative; no upper limit is asked of them.
        Check(data->state.listNumPartCompleted[g] >= 0, "numPartCompleted");
        Check(data->state.listWaitTurn[g] >= 0, "waitTurn");
    }
    for (int c = 0; c < 8; ++c) {
        // Captain numbers start at 0, so the count itself is already one too many.
        Check(data->state.listCaptainID[c] >= 0 && data->state.listCaptainID[c] < l.captainCount,
              "captainID");
    }
    Check(data->state.isSaleShipLeftZone == 0 || data->state.isSaleShipLeftZone == 1,
          "saleShipLeftZone");
    // Comparisons with NaN are false, so a NaN that slipped through the load fails here as well as
    // a value outside 0 to 1.
    Check(data->state.currentExp >= 0.0f && data->state.currentExp <= 1.0f, "currentExp");
    // The largest finite float, about 3.40e38, still fits under this bound, while infinity and NaN
    // do not.
    Check(ui->state.moneyTotal >= 0.0 && ui->state.moneyTotal <= 3.5e38, "moneyTotal");
    Check(
        data->state.numUpgrade == 1 || data->state.numUpgrade == 10 || data->state.numUpgrade == 50,
        "numUpgrade");
    // Saving what was loaded, the snapshots and a save code of it must work too.
    data->SaveData();
    // The result is dropped: listing the snapshots of arbitrary stored data just has to get
    // through.
    qf::SaveSnapshots::List(store);
    const std::string code = qf::SaveTransfer::Export(store);
    // Only that the code decodes is asked, not that its contents equal the store.
    Check(qf::SaveTransfer::Decode(code).ok, "a save code of a loaded state reads back");
}

}  // namespace

// The lowest bit of the first byte picks the route and the rest is the payload: odd means a raw
// SQLite file, even means decoded entries in memory. An empty input has no such byte and is left
// out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    eng::Log log;
    log.Capture(false, false);
    if (data[0] & 1) {
        // The bytes as a save file on disk.
        // A folder of its own in memory, removed when the fuzzer exits.
        struct Folder {
            Folder() {
                path = "/dev/shm/qf-fuzz-XXXXXX";
                // mkdtemp writes the final name over the X's in the string itself, so path then
                // holds the real folder. When it fails, a folder under the system's temporary
                // directory serves instead.
                if (!mkdtemp(path.data())) {
                    path = (std::filesystem::temp_directory_path() / "qf-fuzz").string();
                    std::filesystem::create_directories(path);
                }
            }
            ~Folder() {
                // The error_code form keeps a failed removal from throwing out of a destructor at
                // exit.
                std::error_code ec;
                std::filesystem::remove_all(path, ec);
            }
            std::string path;
        };
        static const Folder place;
        const std::string& folder = place.path;
        const std::string file = folder + "/save.db";
        std::error_code ec;
        // A journal or write-ahead log left by the previous input could be replayed by SQLite into
        // the new file, and a crash would then depend on more than its own input.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(file + suffix, ec);
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::filesystem::remove(entry.path(), ec);  // files moved aside as corrupt
        }
        // An input of one byte writes nothing and leaves an empty file, which is a case worth
        // opening too.
        if (FILE* f = std::fopen(file.c_str(), "wb")) {
            std::fwrite(data + 1, 1, size - 1, f);
            std::fclose(f);
        }
        // The read-only open meets the raw bytes first, before the store below can change the file
        // or move it aside.
        eng::SqliteBackend::ReadOnly(file);
        eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(file, log), log);
        LoadState(store);
        store.Flush();
        return 0;
    }
    eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(Entries(data + 1, size - 1)),
                             log);
    LoadState(store);
    return 0;
}
