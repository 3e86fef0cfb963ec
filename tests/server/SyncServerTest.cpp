/*
 * Runs the real server over HTTP on each of two kinds of store and checks its replies, restarts,
 * races, log and handling of damaged files. SetUp makes the store, then a server on it, then a
 * client for that server's port, so a test that restarts the server must also make a new client.
 * Uploads follow one rule throughout: the base must equal the stored revision, and an accepted
 * upload raises that revision by one. TearDown stops the servers still held and expects each to
 * exit with 0.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SyncClient.hpp"
#include "SyncProcess.hpp"
#include "SyncTestStore.hpp"

namespace {

using nlohmann::json;
using qftest::SaveCode;
using qftest::SyncClient;
using qftest::SyncProcess;
using qftest::SyncTestStore;

// Given to the server as its allowed origin and sent by the tests as the Origin header, so both
// sides use the same text.
constexpr const char* kPage = "https://game.example.org";

// The real server binary on a free port over a fresh store of the kind the parameter names.
struct SyncServer : testing::TestWithParam<std::string> {
    void SetUp() override {
        store = std::make_unique<SyncTestStore>(GetParam());
        // TearDown runs even after a skip here, when no server has been made, which is why it
        // checks the pointers for null.
        if (!store->Skipped().empty()) {
            GTEST_SKIP() << store->Skipped();
        }
        ASSERT_TRUE(store->Problem().empty()) << store->Problem();
        server = Start({});
        ASSERT_NE(server->Port(), 0) << server->Problem();
        client = std::make_unique<SyncClient>(server->Port());
    }
    void TearDown() override {
        // A clean stop under the sanitizers: exit status 0 means no leak and no fault.
        for (auto& s : {&server, &second}) {
            // Stop returns -1 on a process already stopped, so a test that stops a server itself
            // must replace or reset it before it ends.
            if (*s) {
                EXPECT_EQ((*s)->Stop(), 0) << (*s)->Log();
            }
        }
    }

    std::unique_ptr<SyncProcess> Start(std::vector<std::string> extra) {
        std::vector<std::string> options = store->Options();
        // Tests depend on these small limits: four claims use up the pairing attempts, and a save
        // code of over 5000 characters is too large. The extra options follow, and the racing test
        // relies on its later --pair-attempts 100 taking the place of the 4.
        options.insert(options.end(),
                       {"--origin", kPage, "--pair-attempts", "4", "--max-save-bytes", "4096"});
        options.insert(options.end(), extra.begin(), extra.end());
        return std::make_unique<SyncProcess>(options);
    }

    // The base is the revision the device believes is stored. An empty kept leaves the field out
    // of the body altogether, rather than sending an empty string.
    SyncClient::Answer Upload(const std::string& token, long long base, const std::string& code,
                              const std::string& kept = {}) {
        json body{{"base", base}, {"code", code}};
        if (!kept.empty()) {
            body["kept"] = kept;
        }
        return client->Call("PUT", "/v1/save", token, body.dump());
    }

    // Declared first and so destroyed last: the store outlives the server processes that use it.
    std::unique_ptr<SyncTestStore> store;
    std::unique_ptr<SyncProcess> server;
    std::unique_ptr<SyncProcess> second;
    std::unique_ptr<SyncClient> client;
};

TEST_P(SyncServer, SavesGoUpRevisionByRevisionAndOutliveARestart) {
    const std::string token = client->NewAccount();
    ASSERT_EQ(token.size(), 32u);

    SyncClient::Answer empty = client->Call("GET", "/v1/save", token);
    ASSERT_EQ(empty.status, 200) << empty.raw;
    // An account without a save reads as revision 0 with an empty code, so its first upload goes
    // up on base 0.
    EXPECT_EQ(empty.body["revision"], 0);
    EXPECT_EQ(empty.body["code"], "");

    SyncClient::Answer first = Upload(token, 0, SaveCode(10.0f));
    ASSERT_EQ(first.status, 200) << first.raw;
    EXPECT_EQ(first.body["revision"], 1);
    // Spaces and a line end around a code are forgiven, as the game's import forgives them.
    SyncClient::Answer next = Upload(token, 1, " " + SaveCode(20.0f) + "\n");
    ASSERT_EQ(next.status, 200) << next.raw;
    EXPECT_EQ(next.body["revision"], 2);

    ASSERT_EQ(server->Stop(), 0) << server->Log();
    // The new process shares nothing with the old one but the store, so the token and the save
    // read below must have come from there. It asks for a free port again, hence the new client.
    server = Start({});
    ASSERT_NE(server->Port(), 0) << server->Problem();
    client = std::make_unique<SyncClient>(server->Port());
    SyncClient::Answer stored = client->Call("GET", "/v1/save", token);
    ASSERT_EQ(stored.status, 200) << stored.raw;
    EXPECT_EQ(stored.body["revision"], 2);
    // The code comes back without the space and line end it was uploaded with.
    EXPECT_EQ(stored.body["code"], SaveCode(20.0f));
    EXPECT_GT(stored.body["savedAt"].get<long long>(), 0);
}

TEST_P(SyncServer, AStaleBaseIsAConflictAnsweredWithTheStoredSaveAndNothingStored) {
    // The revisions run like this: the phone's upload makes 1, the laptop's tries on bases 0 and 7
    // are refused, its upload on base 1 makes 2, and the phone's last one on base 2 makes 3.
    const std::string phone = client->NewAccount();
    const std::string laptop = client->Pair(phone);
    ASSERT_NE(phone, laptop);

    ASSERT_EQ(Upload(phone, 0, SaveCode(100.0f)).status, 200);
    // The laptop played from the same start and uploads on the base it knew.
    SyncClient::Answer conflict = Upload(laptop, 0, SaveCode(200.0f));
    ASSERT_EQ(conflict.status, 409) << conflict.raw;
    // The refusal carries the stored revision and code, so the device can offer the choice and
    // upload again on base 1 without another request.
    EXPECT_EQ(conflict.body["error"], "conflict");
    EXPECT_EQ(conflict.body["revision"], 1);
    EXPECT_EQ(conflict.body["code"], SaveCode(100.0f));
    // A base from the future is no better.
    EXPECT_EQ(Upload(laptop, 7, SaveCode(200.0f)).status, 409);
    EXPECT_EQ(client->Call("GET", "/v1/save", phone).body["code"], SaveCode(100.0f));

    // The player keeps the laptop's yard; the phone's goes with it as the one set aside.
    SyncClient::Answer chosen = Upload(laptop, 1, SaveCode(200.0f), SaveCode(100.0f));
    ASSERT_EQ(chosen.status, 200) << chosen.raw;
    SyncClient::Answer seen = client->Call("GET", "/v1/save", phone);
    EXPECT_EQ(seen.body["revision"], 2);
    EXPECT_EQ(seen.body["code"], SaveCode(200.0f));
    EXPECT_EQ(seen.body["kept"], SaveCode(100.0f));
    // This is the revision of the upload that set the save aside, 2, and not the revision 1 that
    // the save had when it was current.
    EXPECT_EQ(seen.body["keptRevision"], 2);
    // Later uploads leave the set-aside save and its revision as they were.
    ASSERT_EQ(Upload(phone, 2, SaveCode(300.0f)).status, 200);
    // The current revision is 3 by now, while keptRevision stays at 2 because the last upload sent
    // no kept.
    seen = client->Call("GET", "/v1/save", laptop);
    EXPECT_EQ(seen.body["kept"], SaveCode(100.0f));
    EXPECT_EQ(seen.body["keptRevision"], 2);
}

TEST_P(SyncServer, APairingCodeWorksOnceAndATokenReachesOnlyItsOwnSave) {
    const std::string alice = client->NewAccount();
    const std::string bob = client->NewAccount();
    ASSERT_EQ(Upload(alice, 0, SaveCode(1.0f)).status, 200);
    ASSERT_EQ(Upload(bob, 0, SaveCode(2.0f)).status, 200);

    SyncClient::Answer code = client->Call("POST", "/v1/pairings", alice);
    ASSERT_EQ(code.status, 201) << code.raw;
    EXPECT_EQ(code.body["expiresIn"], 600);
    std::string typed = code.body["code"];
    ASSERT_EQ(typed.size(), 8u);
    // Typed as a person types it: lower case, with a dash in the middle.
    for (char& c : typed) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A code such as ABCDEFGH is sent as abcd-efgh, so the server has to ignore both case and the
    // dash.
    typed.insert(4, "-");
    const std::string claim = json{{"code", typed}}.dump();
    SyncClient::Answer tablet = client->Call("POST", "/v1/pairings/claim", {}, claim);
    ASSERT_EQ(tablet.status, 201) << tablet.raw;
    const std::string tabletToken = tablet.body["token"];
    EXPECT_EQ(client->Call("GET", "/v1/save", tabletToken).body["code"], SaveCode(1.0f));

    // The same body again: a used code gets the same answer as one that never existed.
    SyncClient::Answer replayed = client->Call("POST", "/v1/pairings/claim", {}, claim);
    EXPECT_EQ(replayed.status, 404) << replayed.raw;
    EXPECT_EQ(replayed.body["error"], "unknown-code");

    EXPECT_EQ(client->Call("GET", "/v1/save", bob).body["code"], SaveCode(2.0f));
    EXPECT_EQ(client->Call("GET", "/v1/save", alice).body["code"], SaveCode(1.0f));

    // Unlinking the tablet leaves alice's phone linked; unlinking her last device ends the account.
    ASSERT_EQ(client->Call("DELETE", "/v1/device", tabletToken).status, 200);
    EXPECT_EQ(client->Call("GET", "/v1/save", tabletToken).status, 401);
    EXPECT_EQ(client->Call("GET", "/v1/save", alice).status, 200);
    ASSERT_EQ(client->Call("DELETE", "/v1/device", alice).status, 200);
    EXPECT_EQ(client->Call("GET", "/v1/save", alice).status, 401);
    EXPECT_EQ(client->Call("DELETE", "/v1/device", alice).status, 401);
    EXPECT_EQ(client->Call("GET", "/v1/save", bob).body["code"], SaveCode(2.0f));
}

TEST_P(SyncServer, BadInputIsAnsweredWithAClearErrorAndNothingStored) {
    const std::string token = client->NewAccount();
    ASSERT_EQ(Upload(token, 0, SaveCode(5.0f)).status, 200);
    std::string damaged = SaveCode(6.0f);
    // Choosing between two letters makes sure the character really changes, whatever it was, while
    // the length stays the same.
    damaged[6] = damaged[6] == 'A' ? 'B' : 'A';
    // This is well-formed JSON, so only its depth can be the reason for refusing it.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The added 5000 characters put the code itself over the 4096 limit, in a body still well
    // short of the 20000 bytes used for the body limit.
    const std::string big = SaveCode(6.0f) + std::string(5000, 'A');

    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
        const char* error;
    };
    // The stored revision is 1, so cases sent with base 1 cannot be refused as conflicts, only for
    // what their name says. The base 18446744073709551615 is 2^64 - 1, which would turn into -1 if
    // forced into a signed 64-bit number. The body of 20000 spaces is not JSON either, so its 413
    // shows that size is judged before content.
    const std::vector<Case> cases = {
        {"not JSON", "PUT", "/v1/save", "{\"base\": 1, \"code\": ", 400, "bad-json"},
        {"arrays nested five thousand deep", "PUT", "/v1/save", deep, 400, "bad-json"},
        {"unterminated nesting", "PUT", "/v1/save", std::string(10000, '{'), 400, "bad-json"},
        {"invalid UTF-8", "PUT", "/v1/save", "{\"base\":1,\"code\":\"\xff\xfe\"}", 400, "bad-json"},
        {"an array", "PUT", "/v1/save", "[1, 2]", 400, "bad-json"},
        {"no base", "PUT", "/v1/save", json{{"code", SaveCode(6.0f)}}.dump(), 400, "bad-request"},
        {"a negative base", "PUT", "/v1/save", json{{"base", -1}, {"code", SaveCode(6.0f)}}.dump(),
         400, "bad-request"},
        {"a base as text", "PUT", "/v1/save", json{{"base", "1"}, {"code", SaveCode(6.0f)}}.dump(),
         400, "bad-request"},
        {"a fractional base", "PUT", "/v1/save",
         json{{"base", 1.5}, {"code", SaveCode(6.0f)}}.dump(), 400, "bad-request"},
        {"a base past 2^63", "PUT", "/v1/save",
         "{\"base\": 18446744073709551615, \"code\": \"" + SaveCode(6.0f) + "\"}", 400,
         "bad-request"},
        {"no code", "PUT", "/v1/save", json{{"base", 1}}.dump(), 400, "bad-request"},
        {"a code that is a number", "PUT", "/v1/save", json{{"base", 1}, {"code", 7}}.dump(), 400,
         "bad-request"},
        {"a damaged code", "PUT", "/v1/save", json{{"base", 1}, {"code", damaged}}.dump(), 422,
         "invalid-save"},
        {"not a save code", "PUT", "/v1/save", json{{"base", 1}, {"code", "hello"}}.dump(), 422,
         "invalid-save"},
        {"a damaged save set aside", "PUT", "/v1/save",
         json{{"base", 1}, {"code", SaveCode(6.0f)}, {"kept", damaged}}.dump(), 422,
         "invalid-save"},
        {"a code over the limit", "PUT", "/v1/save", json{{"base", 1}, {"code", big}}.dump(), 413,
         "too-large"},
        {"a body over the limit", "PUT", "/v1/save", std::string(20000, ' '), 413, "too-large"},
        {"an unknown route", "GET", "/v1/saves", "", 404, "not-found"},
        {"a pairing claim without a code", "POST", "/v1/pairings/claim", "{}", 400, "bad-request"},
        {"a pairing claim of a number", "POST", "/v1/pairings/claim", "{\"code\": 12345678}", 400,
         "bad-request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncClient::Answer a = client->Call(c.method, c.path, token, c.body);
        EXPECT_EQ(a.status, c.status) << a.raw;
        // Stops the test on a reply that is not an object, because value() below would throw on
        // it.
        ASSERT_TRUE(a.body.is_object()) << a.raw;
        EXPECT_EQ(a.body.value("error", ""), c.error);
        EXPECT_FALSE(a.body.value("message", "").empty());
    }

    // Each entry differs from a good header in one respect: "not bearer" carries the real token
    // under another scheme, "too short" has 31 characters, and "unknown" has the right form but
    // belongs to no device. "none" sends the header with an empty value.
    const std::vector<std::pair<const char*, std::string>> wrongTokens = {
        {"none", ""},
        {"not bearer", "Basic " + token},
        {"too short", "Bearer " + token.substr(1)},
        {"not hex", "Bearer " + std::string(32, 'z')},
        {"upper case", "Bearer " + std::string(32, 'A')},
        {"unknown", "Bearer " + std::string(32, 'a')},
    };
    for (const auto& [name, authorization] : wrongTokens) {
        SCOPED_TRACE(name);
        SyncClient::Answer a = client->CallAuthorized(
            "PUT", "/v1/save", authorization, json{{"base", 1}, {"code", SaveCode(6.0f)}}.dump());
        EXPECT_EQ(a.status, 401) << a.raw;
        EXPECT_EQ(a.body.value("error", ""), "unauthorized");
        EXPECT_EQ(client->CallAuthorized("POST", "/v1/pairings", authorization).status, 401);
    }

    // Revision 1 with the first code and nothing set aside shows that no refused request wrote
    // anything, not even the one whose code was good and whose kept was damaged.
    SyncClient::Answer after = client->Call("GET", "/v1/save", token);
    EXPECT_EQ(after.body["revision"], 1);
    EXPECT_EQ(after.body["code"], SaveCode(5.0f));
    EXPECT_EQ(after.body["kept"], "");
}

TEST_P(SyncServer, PairingAttemptsAreLimitedPerAddressAcrossServers) {
    // A second server on the same store: the count is the store's, not a process's.
    second = Start({});
    ASSERT_NE(second->Port(), 0) << second->Problem();
    SyncClient other(second->Port());
    const std::string token = client->NewAccount();
    SyncClient::Answer code = client->Call("POST", "/v1/pairings", token);
    ASSERT_EQ(code.status, 201);
    const std::string wrong = json{{"code", "2222-2222"}}.dump();

    // Four attempts are allowed in ten minutes (--pair-attempts 4), spread over both servers.
    EXPECT_EQ(client->Call("POST", "/v1/pairings/claim", {}, wrong).status, 404);
    EXPECT_EQ(other.Call("POST", "/v1/pairings/claim", {}, wrong).status, 404);
    EXPECT_EQ(client->Call("POST", "/v1/pairings/claim", {}, wrong).status, 404);
    // A malformed code uses up an attempt too. If it did not, the claim below would be the fourth
    // and would succeed.
    EXPECT_EQ(other.Call("POST", "/v1/pairings/claim", {}, "{\"code\": \"garbage!\"}").status, 404);
    // The fifth is refused even with the right code, which stays unused.
    const std::string right = json{{"code", code.body["code"]}}.dump();
    // This server has itself seen only two claims before this one, so a count kept in each process
    // would let it through; the refusal comes from the shared total of four.
    SyncClient::Answer limited = client->Call("POST", "/v1/pairings/claim", {}, right);
    EXPECT_EQ(limited.status, 429) << limited.raw;
    EXPECT_EQ(limited.body["error"], "rate-limited");
    EXPECT_EQ(other.Call("POST", "/v1/pairings/claim", {}, right).status, 429);
}

TEST_P(SyncServer, OnlyThePageOriginIsAllowedFromABrowser) {
    SyncClient::Answer ours = client->Call("POST", "/v1/accounts", {}, "", kPage);
    ASSERT_EQ(ours.status, 201) << ours.raw;
    EXPECT_EQ(ours.allowOrigin, kPage);
    // A preflight carries no token, so it has to be answered before any check of authorization.
    SyncClient::Answer preflight = client->Call("OPTIONS", "/v1/save", {}, "", kPage);
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.allowOrigin, kPage);

    const std::string token = ours.body["token"];
    const std::string body = json{{"base", 0}, {"code", SaveCode(9.0f)}}.dump();
    // These are near misses as well as a plain stranger: the allowed origin as a mere prefix of a
    // longer host, the literal "null", and the right host under http. Only a comparison of the
    // whole origin, scheme included, refuses them all.
    for (const char* foreign : {"https://evil.example.com", "https://game.example.org.evil.com",
                                "null", "http://game.example.org"}) {
        SCOPED_TRACE(foreign);
        // The token, base and code are all good here, so the origin is the only ground for the
        // 403.
        SyncClient::Answer refused = client->Call("PUT", "/v1/save", token, body, foreign);
        EXPECT_EQ(refused.status, 403) << refused.raw;
        EXPECT_EQ(refused.body.value("error", ""), "origin-not-allowed");
        EXPECT_EQ(refused.allowOrigin, "");
        EXPECT_EQ(client->Call("OPTIONS", "/v1/save", {}, "", foreign).status, 403);
    }
    // Still revision 0: the refused uploads were turned away before they reached the store, not
    // merely hidden from the browser.
    EXPECT_EQ(client->Call("GET", "/v1/save", token).body["revision"], 0);
}

TEST_P(SyncServer, NoTokenOrPairingCodeReachesTheLog) {
    const std::string token = client->NewAccount();
    const std::string paired = client->Pair(token);
    SyncClient::Answer code = client->Call("POST", "/v1/pairings", token);
    ASSERT_EQ(code.status, 201);
    ASSERT_EQ(Upload(token, 0, SaveCode(3.0f)).status, 200);
    // A client that puts its token where it does not belong.
    client->Call("GET", "/v1/save/" + token, token);
    client->Call("POST", "/v1/pairings/claim", {}, json{{"code", code.body["code"]}}.dump());

    // Stopping first means the process has written all it will before the log is read.
    ASSERT_EQ(server->Stop(), 0);
    const std::string log = server->Log();
    // Shows that requests do get logged with their path, so the absence of the secrets below is
    // not just an empty log.
    EXPECT_NE(log.find("PUT /v1/save 200"), std::string::npos) << log;
    // The first 12 characters of the token are looked for as well, which catches a log that
    // shortens tokens instead of leaving them out.
    for (const std::string& secret :
         {token, paired, code.body["code"].get<std::string>(), token.substr(0, 12)}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
    }
    // Already stopped, so it is dropped here; TearDown would otherwise get -1 from a second Stop.
    server.reset();
}

TEST_P(SyncServer, OfRacingUploadsAndClaimsExactlyOneWins) {
    // Two servers on one store, eight devices of one account uploading on the same base at once
    // (pairing them takes more attempts than the fixture's limit).
    ASSERT_EQ(server->Stop(), 0);
    // Seven pairings follow, one claim each, and the race adds eight more claims, far beyond the
    // usual four.
    server = Start({"--pair-attempts", "100"});
    second = Start({"--pair-attempts", "100"});
    ASSERT_NE(server->Port(), 0) << server->Problem();
    client = std::make_unique<SyncClient>(server->Port());
    ASSERT_NE(second->Port(), 0) << second->Problem();
    const std::string first = client->NewAccount();
    std::vector<std::string> devices = {first};
    for (int i = 1; i < 8; ++i) {
        devices.push_back(client->Pair(first));
    }
    ASSERT_EQ(Upload(first, 0, SaveCode(1.0f)).status, 200);

    // Runs the call once per device, each on its own thread with its own client, even indexes
    // against the first server and odd ones against the second. Each thread writes only its own
    // slot of statuses, so no lock is needed, and the slots are read after all threads are joined.
    // The index is captured by value because the loop goes on changing it.
    auto race = [&](auto call) {
        std::vector<int> statuses(devices.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < devices.size(); ++i) {
            threads.emplace_back([&, i] {
                SyncClient own(i % 2 == 0 ? server->Port() : second->Port());
                statuses[i] = call(own, i);
            });
        }
        for (std::thread& t : threads) {
            t.join();
        }
        return statuses;
    };
    const std::vector<int> uploads = race([&](SyncClient& own, size_t i) {
        const std::string body =
            json{{"base", 1}, {"code", SaveCode(10.0f + static_cast<float>(i))}}.dump();
        return own.Call("PUT", "/v1/save", devices[i], body).status;
    });
    // All eight send base 1, which is current when the race begins. The first to be stored makes
    // revision 2, and that turns the base of the other seven stale.
    EXPECT_EQ(std::count(uploads.begin(), uploads.end(), 200), 1);
    EXPECT_EQ(std::count(uploads.begin(), uploads.end(), 409), 7);
    // Checks the store as well as the replies: two accepted uploads would have left revision 3.
    EXPECT_EQ(client->Call("GET", "/v1/save", first).body["revision"], 2);

    const SyncClient::Answer code = client->Call("POST", "/v1/pairings", first);
    // All eight send this one code, so a single claim can use it up and the rest find it unknown.
    const std::string claim = json{{"code", code.body["code"]}}.dump();
    const std::vector<int> claims = race([&](SyncClient& own, size_t) {
        return own.Call("POST", "/v1/pairings/claim", {}, claim).status;
    });
    EXPECT_EQ(std::count(claims.begin(), claims.end(), 201), 1);
    EXPECT_EQ(std::count(claims.begin(), claims.end(), 404), 7);
}

TEST_P(SyncServer, AStoreThatGoesAwayIsA503AndComesBack) {
    if (!store->IsPostgres()) {
        GTEST_SKIP() << "only a database server can go away under a running server";
    }
    const std::string token = client->NewAccount();
    ASSERT_EQ(Upload(token, 0, SaveCode(1.0f)).status, 200);
    ASSERT_TRUE(store->Postgres()->Stop());
    // The same upload is sent again at the end of the test on the same base 1. It is accepted
    // there only because this failed try left the stored revision at 1.
    SyncClient::Answer down = Upload(token, 1, SaveCode(2.0f));
    EXPECT_EQ(down.status, 503) << down.raw;
    EXPECT_EQ(down.body.value("error", ""), "store-unavailable");
    EXPECT_EQ(client->Call("GET", "/v1/save", token).status, 503);
    ASSERT_TRUE(store->Postgres()->Start());
    // Each pooled connection finds out on its first use after the restart and reconnects; within
    // a pool's worth of requests the server answers again, with the save as it was.
    int status = 0;
    // Ends at the first 200, or gives up after 40 requests, which the assertion below then
    // reports.
    for (int i = 0; i < 40 && status != 200; ++i) {
        status = client->Call("GET", "/v1/save", token).status;
    }
    ASSERT_EQ(status, 200);
    EXPECT_EQ(client->Call("GET", "/v1/save", token).body["code"], SaveCode(1.0f));
    EXPECT_EQ(Upload(token, 1, SaveCode(2.0f)).status, 200);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, since the contents are compared exactly.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(SyncServer, ADamagedDatabaseFileRefusesTheStartNamingItAndIsLeftAsItIs) {
    if (store->IsPostgres()) {
        GTEST_SKIP() << "the file is SQLite's";
    }
    // Twenty accounts with a save each make the file grow past the 8192 bytes checked below, so
    // that there is content after the first 4096 for the damage to hit.
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Upload(client->NewAccount(), 0, SaveCode(static_cast<float>(i))).status, 200);
    }
    // The server has to be gone before the file is copied and overwritten, so that no process is
    // using it meanwhile. The reset keeps TearDown from stopping it twice.
    ASSERT_EQ(server->Stop(), 0) << server->Log();
    server.reset();
    const std::string path = store->SqlitePath();
    const std::string whole = ReadFile(path);
    ASSERT_GT(whole.size(), 8192u);
    // The kinds of damage a disk or a careless copy leaves: torn pages behind a sound header, a
    // file cut short, a header that is not SQLite's.
    const struct {
        const char* what;
        // Takes the sound bytes by value and returns a damaged copy, so the cases do not build on
        // one another. The first leaves bytes 0 to 4095 alone, the second cuts a 20480-byte file
        // to 10340, in the middle of a page, and the third overwrites bytes 16 to 23 of the
        // header.
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"pages overwritten",
         [](std::string d) { return d.replace(4096, std::string::npos, d.size() - 4096, '\x5a'); }},
        {"cut short", [](std::string d) { return d.substr(0, d.size() / 2 + 100); }},
        {"not a database", [](std::string d) { return d.replace(16, 8, 8, '\xff'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string damaged = c.damage(whole);
        {
            // The enclosing block closes the stream, so the damaged bytes are on file before the
            // server opens it.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << damaged;
        }
        SyncProcess refused(store->Options());
        EXPECT_EQ(refused.Port(), 0);
        // The process gave up by itself, so this is its own exit status; ended by SIGTERM it would
        // have given 143.
        EXPECT_EQ(refused.Stop(), 1);
        const std::string log = refused.Log();
        EXPECT_NE(log.find("cannot use " + path), std::string::npos) << log;
        EXPECT_NE(log.find("restore it from a backup"), std::string::npos) << log;
        // The refusal must not alter a byte, so that whatever can still be recovered from the file
        // stays there.
        EXPECT_EQ(ReadFile(path), damaged) << "the damaged file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, SyncServer, testing::Values("sqlite", "postgresql"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The returned text ends the test's name, as in
                             // Stores/SyncServer.SomeTest/Sqlite, and has to differ between the
                             // two parameters.
                             return info.param == "sqlite" ? std::string("Sqlite")
                                                           : std::string("Postgres");
                         });

}  // namespace
