// Cost of the end-of-frame commit of a full game save (about 150 changed keys) to the SQLite store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteBackend.hpp"

namespace {

constexpr int kKeys = 150;

// Changes every key (ints, floats and strings in turn) so each commit writes all of them.
void ChangeAll(eng::KeyValueStore& store, int round) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "key" + std::to_string(i);
        switch (i % 3) {
            case 0:
                store.SetInt(key, round * kKeys + i);
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(round) + i * 0.5f);
                break;
            default:
                store.SetString(key, "value " + std::to_string(round) + "/" + std::to_string(i));
        }
    }
}

void BM_StoreCommit150Keys(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "qf-bench-store-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    eng::Log log;
    {
        eng::KeyValueStore store(std::make_unique<eng::SqliteBackend>(folder + "/save.db", log),
                                 log);
        int round = 0;
        ChangeAll(store, round++);
        store.Commit();
        for (auto _ : state) {
            state.PauseTiming();
            ChangeAll(store, round++);
            state.ResumeTiming();
            if (!store.Commit()) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StoreCommit150Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
