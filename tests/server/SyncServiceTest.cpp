#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "SyncClient.hpp"
#include "SyncTestStore.hpp"
#include "server/PostgresSyncStore.hpp"
#include "server/SqliteSyncStore.hpp"
#include "server/SyncService.hpp"

namespace {

using nlohmann::json;

// The service in-process on a real store with a clock of the test's own, for the rules that
// take minutes to show.
struct SyncServiceClock : testing::TestWithParam<std::string> {
    void SetUp() override {
        testStore = std::make_unique<qftest::SyncTestStore>(GetParam());
        if (!testStore->Skipped().empty()) {
            GTEST_SKIP() << testStore->Skipped();
        }
        ASSERT_TRUE(testStore->Problem().empty()) << testStore->Problem();
        if (testStore->IsPostgres()) {
            store = std::make_unique<qf::sync::PostgresSyncStore>(testStore->PostgresUrl(), 2);
        } else {
            store = std::make_unique<qf::sync::SqliteSyncStore>(testStore->SqlitePath());
        }
        qf::sync::SyncLimits limits;
        limits.pairingAttempts = 3;
        limits.accountsPerHour = 2;
        service = std::make_unique<qf::sync::SyncService>(*store, limits, [this] { return now; });
    }

    std::string NewAccount(const char* address) {
        const qf::sync::SyncReply made = service->CreateAccount(address);
        EXPECT_EQ(made.status, 201) << made.body;
        return json::parse(made.body).value("token", "");
    }
    std::string NewCode(const std::string& token) {
        const qf::sync::SyncReply made = service->NewPairing("Bearer " + token);
        EXPECT_EQ(made.status, 201) << made.body;
        return json::parse(made.body).value("code", "");
    }
    int Claim(const std::string& code, const char* address = "10.0.0.1") {
        return service->ClaimPairing(json{{"code", code}}.dump(), address).status;
    }

    std::int64_t now = 1'800'000'000;
    std::unique_ptr<qftest::SyncTestStore> testStore;
    std::unique_ptr<qf::sync::SyncStore> store;
    std::unique_ptr<qf::sync::SyncService> service;
};

TEST_P(SyncServiceClock, APairingCodeLastsTenMinutes) {
    const std::string token = NewAccount("10.0.0.9");
    const std::string early = NewCode(token);
    const std::string late = NewCode(token);
    now += 599;
    EXPECT_EQ(Claim(early), 201);
    now += 1;
    EXPECT_EQ(Claim(late), 404);
    // Once expired it stays so, whatever the clock does after.
    now -= 10;
    EXPECT_EQ(Claim(late), 404);
}

TEST_P(SyncServiceClock, AttemptLimitsAreCountedPerAddressAndWindow) {
    const std::string token = NewAccount("10.0.0.9");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Claim("2222-2222"), 404);
    }
    now += 300;
    const std::string code = NewCode(token);
    EXPECT_EQ(Claim(code), 429);
    // Another address has its own count.
    EXPECT_EQ(Claim("2222-2222", "10.0.0.2"), 404);
    // Ten minutes after the first attempt the window starts again, and the refused claim did
    // not use the code up.
    now += 300;
    EXPECT_EQ(Claim(code), 201);

    // New accounts: two an hour from one address (as set here).
    EXPECT_EQ(service->CreateAccount("10.0.0.7").status, 201);
    EXPECT_EQ(service->CreateAccount("10.0.0.7").status, 201);
    EXPECT_EQ(service->CreateAccount("10.0.0.7").status, 429);
    EXPECT_EQ(service->CreateAccount("10.0.0.8").status, 201);
    now += 3600;
    EXPECT_EQ(service->CreateAccount("10.0.0.7").status, 201);
}

INSTANTIATE_TEST_SUITE_P(Stores, SyncServiceClock, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

}  // namespace
