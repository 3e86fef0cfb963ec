#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/core/SaveTransfer.hpp"
#include "support/FakeHttpClient.hpp"

namespace {

using qf::CloudSync;

// A linked device whose network the test answers: the save goes up once a minute and on pause,
// and a server out of reach is tried again later and later, never holding the game up.
struct CloudRhythm : testing::Test {
    void SetUp() override {
        engine.log.Capture(true, false);
        engine.store = &store;
        engine.clock = &clock;
        engine.http = &http;
        engine.scenes.Register(0, "empty", [](eng::Engine&) {});
        engine.LoadSceneNow(0);
        store.SetString(CloudSync::kTokenKey, "0123456789abcdef0123456789abcdef");
        store.SetInt(CloudSync::kRevisionKey, 1);
        sync = CloudSync::Create(engine, "https://sync.test");
        Play(0.1);
        // The look at start finds nothing newer.
        ASSERT_EQ(http.open.size(), 1u);
        EXPECT_EQ(http.open.front().second.method, "GET");
        EXPECT_EQ(http.open.front().second.url, "https://sync.test/v1/save");
        http.Answer(200, R"({"revision":1,"code":"","savedAt":0,"kept":"","keptRevision":0})");
        Play(0.1);
        // Not changed since the last sync as far as the device knows: it had no checksum, so
        // the first upload follows at once.
        while (!http.open.empty()) {
            http.Answer(200, R"({"revision":2,"savedAt":1})");
            Play(0.1);
        }
        http.sent.clear();
    }
    void Play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            store.SetFloat("moneyTotal", store.GetFloat("moneyTotal") + 1.0f);  // the yard earns
            engine.Step(1.0f / 60);
        }
    }
    int Puts() const {
        int n = 0;
        for (const auto& r : http.sent) {
            n += r.method == "PUT";
        }
        return n;
    }

    eng::Engine engine;
    eng::FixedClock clock;
    eng::Log storeLog;
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), storeLog};
    qftest::FakeHttpClient http;
    CloudSync* sync = nullptr;
};

TEST_F(CloudRhythm, OnceAMinuteAndOnPause) {
    int revision = 3;
    auto answerAll = [&] {
        while (!http.open.empty()) {
            http.Answer(200, "{\"revision\":" + std::to_string(revision++) + ",\"savedAt\":1}");
        }
    };
    Play(59.0);
    EXPECT_EQ(Puts(), 0);
    Play(2.0);
    EXPECT_EQ(Puts(), 1);
    answerAll();
    Play(30.0);
    EXPECT_EQ(Puts(), 1);
    engine.NotifyPause(true);
    EXPECT_EQ(Puts(), 2);
    answerAll();
    // Back at the front before the upload's answer was delivered: the look for a newer save
    // follows it.
    engine.NotifyPause(false);
    Play(0.1);
    ASSERT_FALSE(http.open.empty());
    EXPECT_EQ(http.open.back().second.method, "GET");
    // Every request carries the token, and no log line does.
    for (const auto& r : http.sent) {
        bool authorized = false;
        for (const auto& [name, value] : r.headers) {
            authorized = authorized || (name == "Authorization" &&
                                        value == "Bearer 0123456789abcdef0123456789abcdef");
        }
        EXPECT_TRUE(authorized) << r.method << " " << r.url;
        EXPECT_EQ(r.body.find("0123456789abcdef"), std::string::npos);
    }
    for (const std::string& line : engine.log.lines) {
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    }
}

TEST_F(CloudRhythm, LeavingSendsTheSaveAtOnceButNeverTwoUploadsOnOneBase) {
    // Back at the front: a look for a newer save goes out, and the player leaves before its
    // answer. The save goes up beside it, marked for the platform to finish.
    engine.NotifyPause(false);
    Play(0.1);
    ASSERT_EQ(http.open.size(), 1u);
    engine.NotifyPause(true);
    ASSERT_EQ(http.open.size(), 2u);
    EXPECT_EQ(http.open.back().second.method, "PUT");
    EXPECT_TRUE(http.open.back().second.leaving);

    // Quitting while that upload is open: the newer save waits for its answer, then goes.
    engine.NotifyPause(false);
    Play(1.0);
    engine.NotifyQuit();
    EXPECT_EQ(Puts(), 1);
    EXPECT_TRUE(sync->UploadBeforeQuit());
    http.Answer(200, R"({"revision":2,"code":"","savedAt":0,"kept":"","keptRevision":0})");
    http.Answer(200, R"({"revision":3,"savedAt":1})");
    http.Deliver();
    EXPECT_TRUE(sync->UploadBeforeQuit());
    ASSERT_EQ(Puts(), 2);
    EXPECT_EQ(nlohmann::json::parse(http.open.back().second.body)["base"], 3) << "the new base";
    http.Answer(200, R"({"revision":4,"savedAt":1})");
    http.Deliver();
    EXPECT_FALSE(sync->UploadBeforeQuit());
    EXPECT_EQ(store.GetInt(CloudSync::kRevisionKey), 4);
}

TEST_F(CloudRhythm, BackAtTheFrontBeforeTheLeavingUploadIsAnsweredANewerSaveLoadsUnasked) {
    Play(5.0);
    engine.NotifyPause(true);
    ASSERT_EQ(Puts(), 1);
    // A page delivers answers only in its frames: the upload's comes after the look is asked.
    engine.NotifyPause(false);
    http.Answer(200, R"({"revision":3,"savedAt":1})");
    Play(0.1);
    ASSERT_EQ(http.open.size(), 1u);
    ASSERT_EQ(http.open.front().second.method, "GET");
    // Another device played on from revision 3 meanwhile.
    const std::string theirs = qf::SaveTransfer::Encode(
        {{"moneyTotal", 5000.0f}, {"numLevel", 4}, {CloudSync::kPlayKey, 100.0f}});
    http.Answer(
        200,
        nlohmann::json{
            {"revision", 4}, {"code", theirs}, {"savedAt", 1}, {"kept", ""}, {"keptRevision", 0}}
            .dump());
    engine.Step(1.0f / 60);
    EXPECT_FALSE(sync->PendingConflict()) << "the frames until the answer came are no play";
    EXPECT_EQ(store.GetFloat("moneyTotal"), 5000.0f);
    EXPECT_EQ(store.GetInt(CloudSync::kRevisionKey), 4);
}

TEST_F(CloudRhythm, AServerOutOfReachIsTriedAgainLaterEachTimeAndSaidQuietly) {
    Play(61.0);
    ASSERT_EQ(Puts(), 1);
    EXPECT_TRUE(sync->Status().empty());
    double lastGap = 0.0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        http.Answer(0);
        Play(0.1);
        EXPECT_FALSE(sync->Status().empty());
        const int before = Puts();
        double waited = 0.0;
        while (Puts() == before && waited < 400.0) {
            Play(1.0);
            waited += 1.0;
        }
        ASSERT_EQ(Puts(), before + 1) << "no new try after " << waited << " s";
        EXPECT_GE(waited, lastGap) << "the waits grow";
        EXPECT_LE(waited, CloudSync::kLongestRetry + 1.0);
        lastGap = waited;
    }
    // The first failure is logged once, not every try.
    int logged = 0;
    for (const std::string& line : engine.log.lines) {
        logged += line.find("Cloud save: uploading failed") != std::string::npos;
    }
    EXPECT_EQ(logged, 1);
    http.Answer(200, R"({"revision":9,"savedAt":1})");
    Play(0.1);
    EXPECT_TRUE(sync->Status().empty());
    EXPECT_EQ(store.GetInt(CloudSync::kRevisionKey), 9);
}

}  // namespace
