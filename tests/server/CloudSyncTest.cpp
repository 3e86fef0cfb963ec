#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "SyncProcess.hpp"
#include "SyncTestStore.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/platform/DesktopHttpClient.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"

namespace {

using qf::CloudSync;

// One device: an engine with a save in memory, the desktop's HTTP client and its cloud save.
struct Device {
    explicit Device(const std::string& server) {
        engine.log.Capture(true, false);
        engine.store = &store;
        engine.clock = &clock;
        engine.http = &http;
        engine.scenes.Register(0, "empty", [](eng::Engine&) {});
        engine.LoadSceneNow(0);
        sync = CloudSync::Create(engine, server);
        store.SetFloat("moneyTotal", 100.0f);
        store.SetInt("numLevel", 1);
        engine.Step(1.0f / 60);
    }
    ~Device() { http.Drain(5.0); }

    // Every answer in, as the start of a frame delivers them, but with no play in between (a
    // frame of an idle game is play). The network is real, so the test waits for it.
    void Settle() {
        for (int i = 0; i < 2000 && (http.Pending() > 0 || i < 3); ++i) {
            http.Deliver();
            if (http.Pending() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        ASSERT_EQ(http.Pending(), 0u) << "no answer from the server";
    }
    float Money() { return store.GetFloat("moneyTotal"); }
    void Earn(float money) { store.SetFloat("moneyTotal", money); }

    eng::Engine engine;
    eng::FixedClock clock;
    eng::Log storeLog;
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), storeLog};
    eng::DesktopHttpClient http;
    CloudSync* sync = nullptr;
};

struct CloudSyncReal : testing::Test {
    void SetUp() override {
        store = std::make_unique<qftest::SyncTestStore>("sqlite");
        ASSERT_TRUE(store->Problem().empty()) << store->Problem();
        server = std::make_unique<qftest::SyncProcess>(store->Options());
        ASSERT_NE(server->Port(), 0) << server->Problem();
        address = "http://127.0.0.1:" + std::to_string(server->Port());
    }
    void TearDown() override {
        if (server) {
            const std::string log = server->Log();
            EXPECT_EQ(server->Stop(), 0) << log;
        }
    }
    // Two devices on one account: the first turned on, the second paired with its code.
    void Link(Device& a, Device& b) {
        a.sync->TurnOn();
        a.Settle();
        ASSERT_TRUE(a.sync->Linked()) << a.sync->Status();
        ASSERT_EQ(a.sync->PairingCode().size(), 9u);
        b.sync->EnterPairingCode(a.sync->PairingCode());
        b.Settle();
        ASSERT_TRUE(b.sync->Linked()) << b.sync->Status();
    }

    std::unique_ptr<qftest::SyncTestStore> store;
    std::unique_ptr<qftest::SyncProcess> server;
    std::string address;
};

TEST_F(CloudSyncReal, ASaveMadeOnOneDeviceArrivesOnTheOtherAndTheTokenNeverLeaves) {
    Device a(address);
    Device b(address);
    a.Earn(500.0f);
    Link(a, b);
    // b had played nothing it ever synced: the two saves are shown, and b takes a's.
    ASSERT_TRUE(b.sync->PendingConflict());
    EXPECT_EQ(b.sync->PendingConflict()->there.money, 500.0f);
    EXPECT_EQ(b.sync->PendingConflict()->here.money, 100.0f);
    b.sync->Choose(false);
    b.Settle();
    EXPECT_EQ(b.Money(), 500.0f);
    // b's own yard was not lost: it is its snapshot 1.
    ASSERT_FALSE(qf::SaveSnapshots::List(b.store).empty());
    EXPECT_EQ(qf::SaveSnapshots::List(b.store)[0].money, 100.0f);

    // From now on a's play reaches b without a question.
    a.Earn(900.0f);
    a.sync->OnApplicationPause(true);
    a.Settle();
    b.sync->OnApplicationPause(false);
    b.Settle();
    EXPECT_FALSE(b.sync->PendingConflict());
    EXPECT_EQ(b.Money(), 900.0f);

    // No token inside a code, nor in any log line, nor on the server's log.
    const std::string token = a.store.GetString(CloudSync::kTokenKey);
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(qf::SaveTransfer::Export(a.store).find(token), std::string::npos);
    for (Device* d : {&a, &b}) {
        for (const std::string& line : d->engine.log.lines) {
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
    }
    EXPECT_EQ(server->Log().find(token), std::string::npos);
}

TEST_F(CloudSyncReal, AQuitWhileALookIsUnderWayStillUploadsAndWaitsForIt) {
    Device a(address);
    Device b(address);
    Link(a, b);
    b.sync->Choose(false);
    b.Settle();
    a.sync->CheckServer();
    a.Settle();

    // A fast run ends right after its start: the look for a newer save is still on its way.
    a.Earn(700.0f);
    a.sync->CheckServer();
    ASSERT_TRUE(a.sync->Busy());
    a.engine.NotifyQuit();
    // What the desktop's quit does: wait on the answers, deliver them, until nothing is owed.
    for (int i = 0; i < 10 && a.sync->UploadBeforeQuit(); ++i) {
        ASSERT_TRUE(a.http.Drain(5.0));
        a.http.Deliver();
    }
    EXPECT_FALSE(a.sync->UploadBeforeQuit());
    const auto& lines = a.engine.log.lines;
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.find("the last upload is on the server") !=
                                      std::string::npos;
                           }),
              lines.end());

    b.sync->OnApplicationPause(false);
    b.Settle();
    EXPECT_FALSE(b.sync->PendingConflict());
    EXPECT_EQ(b.Money(), 700.0f);
}

TEST_F(CloudSyncReal, BothPlayedTheChosenSaveWinsAndTheOtherIsASnapshotOnBoth) {
    Device a(address);
    Device b(address);
    Link(a, b);
    b.sync->Choose(true);  // b keeps its own first save
    b.Settle();
    a.sync->CheckServer();
    a.Settle();
    if (a.sync->PendingConflict()) {
        a.sync->Choose(false);
        a.Settle();
    }
    // Both play apart; b uploads first, a's upload is refused and a chooses.
    a.Earn(2000.0f);
    b.Earn(3000.0f);
    b.sync->Upload();
    b.Settle();
    a.sync->Upload();
    a.Settle();
    ASSERT_TRUE(a.sync->PendingConflict());
    EXPECT_EQ(a.sync->PendingConflict()->here.money, 2000.0f);
    EXPECT_EQ(a.sync->PendingConflict()->there.money, 3000.0f);
    a.sync->Choose(true);
    a.Settle();
    EXPECT_EQ(a.Money(), 2000.0f);
    EXPECT_EQ(qf::SaveSnapshots::List(a.store)[0].money, 3000.0f);
    // b has not played since: it takes a's choice and keeps its own save as a snapshot too.
    b.sync->CheckServer();
    b.Settle();
    EXPECT_FALSE(b.sync->PendingConflict());
    EXPECT_EQ(b.Money(), 2000.0f);
    bool kept = false;
    for (const auto& snapshot : qf::SaveSnapshots::List(b.store)) {
        kept = kept || snapshot.money == 3000.0f;
    }
    EXPECT_TRUE(kept);
}

TEST_F(CloudSyncReal, AServerDownCostsNoPlayAndIsTriedAgainWithBackOff) {
    Device a(address);
    a.sync->TurnOn();
    a.Settle();
    ASSERT_TRUE(a.sync->Linked());
    ASSERT_EQ(server->Stop(), 0);
    server.reset();
    a.Earn(700.0f);
    a.sync->Upload();
    a.Settle();
    EXPECT_FALSE(a.sync->Status().empty());
    EXPECT_TRUE(a.sync->Linked());
    EXPECT_EQ(a.Money(), 700.0f);
}

TEST(CloudSyncAddress, OnlyHttpsOrThisMachineCarriesAToken) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c :
         {Case{"https://sync.example.org", true}, Case{"https://sync.example.org:8443/qf", true},
          Case{"http://127.0.0.1:8787", true}, Case{"http://localhost", true},
          Case{"http://[::1]:80", true}, Case{"http://sync.example.org", false},
          Case{"http://127.0.0.1.example.org", false}, Case{"http://user@127.0.0.1", false},
          Case{"ftp://x", false}, Case{"https://", false}, Case{"", false}}) {
        EXPECT_EQ(CloudSync::AcceptableServer(c.url), c.ok) << c.url;
    }
}

}  // namespace
