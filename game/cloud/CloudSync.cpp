/*
 * Keeps a save in the store and a copy on a sync server in step by comparing two things: the last
 * agreed revision number and the checksum of the save at that revision. Each exchange goes through
 * Call, whose answer arrives later in a handler that updates those two store keys, queues a retry,
 * or starts a conflict. Update drives what is waiting: a check or upload asked for during another
 * exchange, the retry countdown and the regular upload. While a conflict is open, checks and
 * uploads return at once, until Choose settles it. Most methods use the store directly, so Linked,
 * which also tests that a store exists, has to come first.
 */
#include "game/cloud/CloudSync.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace qf {

namespace {

using nlohmann::json;

// The part of a save code that changes with any change of the save.
std::string CodeChecksum(const std::string& code) {
    // A code "A.B.C" gives "C"; a text without a dot is compared whole.
    const size_t dot = code.rfind('.');
    return dot == std::string::npos ? code : code.substr(dot + 1);
}

// What tells two saves apart as play: the code's checksum without the time the save was last
// written, which every save of a yard left alone still moves on (a device that only went to
// the background and back has not played).
std::string Checksum(const std::string& code) {
    SaveTransfer::Decoded decoded = SaveTransfer::Decode(code);
    // A text that does not decode still gets a value to compare, so callers need no error path of
    // their own.
    if (!decoded.ok) {
        return CodeChecksum(code);
    }
    // The entry is dropped and the rest encoded again, so two codes that differ in this key alone
    // give the same checksum.
    std::erase_if(decoded.entries, [](const eng::StoreEntry& e) { return e.key == "exittime"; });
    return CodeChecksum(SaveTransfer::Encode(decoded.entries));
}

// Parsing is told not to throw: a broken body, an empty one or a bare array all become an empty
// object, so field lookups after it need no check.
json Parse(const std::string& body) {
    json parsed = json::parse(body, nullptr, false);
    return parsed.is_object() ? parsed : json::object();
}

// Gives -1 for a missing field and also for one of the wrong type, such as "7" in quotes or 7.0.
// Callers rely on real revisions being zero or more.
long long Number(const json& body, const char* field) {
    const auto it = body.find(field);
    return it != body.end() && it->is_number_integer() ? it->get<long long>() : -1;
}

// A missing field and one that is not a string both read as empty, which callers treat as absent.
std::string Text(const json& body, const char* field) {
    const auto it = body.find(field);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

bool CloudSync::AcceptableServer(const std::string& url) {
    std::string rest;
    bool plain = false;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
        plain = true;
    } else {
        return false;
    }
    const std::string hostPort = rest.substr(0, rest.find('/'));
    // With an '@' the text before it is user info, not the host: "localhost:80@other" would be cut
    // to "localhost" below and pass as this machine while the request went to "other".
    if (hostPort.empty() || hostPort.find_first_of(" @?#\\") != std::string::npos) {
        return false;
    }
    if (!plain) {
        return true;
    }
    const size_t colon = hostPort.rfind(':');
    // The colons inside a bare "[::1]" are part of the address, so nothing is cut when the text
    // ends in ']'. "[::1]:8080" loses its port and becomes "[::1]".
    const std::string host =
        colon == std::string::npos || hostPort.back() == ']' ? hostPort : hostPort.substr(0, colon);
    return IsLoopback(host);
}

// When an instance exists it is returned as it is and `server` is ignored.
CloudSync* CloudSync::Ensure(eng::Engine& engine, const std::string& server) {
    if (CloudSync* existing = instance.Get()) {
        return existing;
    }
    return Create(engine, server);
}

CloudSync* CloudSync::Create(eng::Engine& engine, const std::string& server) {
    eng::GameObject* object = engine.CreateGameObject("CloudSync");
    object->DontDestroyOnLoad();
    auto* sync = object->AddComponent<CloudSync>();
    // A refused address leaves `server` empty, so Available and Linked stay false and no exchange
    // starts.
    if (!server.empty() && !AcceptableServer(server)) {
        engine.log.Write(
            "Cloud save off: the server address must be https (or http to this machine)");
    } else {
        sync->server = server;
        // Request paths begin with a slash and are appended directly, so trailing ones are removed
        // here.
        while (!sync->server.empty() && sync->server.back() == '/') {
            sync->server.pop_back();
        }
    }
    return sync;
}

// Nothing is returned for a code that does not decode. `when` stays empty, since a code's entries
// are not read for a time; StartConflict fills it in.
std::optional<CloudSync::SaveFacts> CloudSync::FactsOf(const std::string& code) {
    const SaveTransfer::Decoded decoded = SaveTransfer::Decode(code);
    if (!decoded.ok) {
        return std::nullopt;
    }
    SaveFacts facts;
    for (const eng::StoreEntry& e : decoded.entries) {
        // The stored type is tested along with the key, because std::get throws on another type.
        // An entry of the wrong type leaves its fact at zero.
        if (e.key == "moneyTotal" && std::holds_alternative<float>(e.value)) {
            facts.money = std::get<float>(e.value);
        } else if (e.key == "numLevel" && std::holds_alternative<int>(e.value)) {
            facts.level = std::get<int>(e.value);
        } else if (e.key == "numMapUnlocked" && std::holds_alternative<int>(e.value)) {
            facts.maps = std::get<int>(e.value);
        } else if (e.key == kPlayKey && std::holds_alternative<float>(e.value)) {
            facts.playSeconds = std::get<float>(e.value);
        }
    }
    return facts;
}

void CloudSync::Awake() {
    // The first one to wake becomes the instance; later ones work on their own without replacing
    // it.
    if (!instance.Get()) {
        instance = eng::WeakRef<CloudSync>(this);
    }
}

void CloudSync::OnDestroy() {
    // Only the registered instance clears the reference, so destroying an extra one leaves the
    // real one reachable.
    if (instance.Get() == this) {
        instance = eng::WeakRef<CloudSync>();
    }
}

eng::KeyValueStore& CloudSync::Store() const {
    return *GetEngine().store;
}

std::string CloudSync::Now() const {
    return GetEngine().clock ? GetEngine().clock->Now().ToIsoString() : std::string();
}

bool CloudSync::Linked() const {
    // The order matters: Store() dereferences the engine's store, so its presence is tested before
    // the token is read.
    return Available() && GetEngine().store && !Store().GetString(kTokenKey).empty();
}

void CloudSync::Start() {
    if (Linked() && !checkedAtStart) {
        checkedAtStart = true;
        CheckServer();
    }
}

void CloudSync::Update() {
    const double dt = GetTime().unscaledDeltaTime;
    // Counted before the link test, so time played without a link still reaches the save's total.
    // Unscaled time keeps counting when the game's time scale is zero.
    playSince += dt;
    if (!Linked()) {
        return;
    }
    sinceUpload += dt;
    // A waiting check goes before a waiting upload: it may find a newer save, and when it finds
    // none it uploads local changes itself.
    if (!Busy() && checkWanted) {
        CheckServer();
    } else if (!Busy() && uploadWanted) {
        Upload();
    }
    if (retryIn > 0.0) {
        retryIn -= dt;
        if (retryIn <= 0.0 && !Busy()) {
            retryIn = 0.0;
            // Repeats the kind of exchange that failed last, as Checked and Uploaded recorded it.
            if (retryCheck) {
                CheckServer();
            } else {
                Upload();
            }
        }
        // The regular upload below is held back while a retry is counting down, otherwise it would
        // cut the back-off short.
        return;
    }
    if (sinceUpload >= kUploadInterval && !Busy() && !conflict) {
        Upload();
    }
}

void CloudSync::OnApplicationPause(bool paused) {
    if (!Linked()) {
        return;
    }
    if (paused) {
        // If an upload is already on its way this one is only noted in uploadWanted, and Update or
        // UploadBeforeQuit sends it later.
        Upload(true);
    } else {
        CheckServer();
    }
}

void CloudSync::OnApplicationQuit() {
    quitting = true;
    checkWanted = false;  // nobody is left to play a newer save
    if (Linked()) {
        Upload(true);
    }
}

// Meant to be called repeatedly until it returns false. An owed upload waits only for an earlier
// upload, not for a check, and an open conflict is not waited for because only the player can end
// it.
bool CloudSync::UploadBeforeQuit() {
    if (uploadWanted && uploadsInFlight == 0 && Linked() && !conflict) {
        Upload(true);
    }
    return Busy() || (uploadWanted && Linked() && !conflict);
}

// Not a plain read: it writes the running game's state and play time into the store, then exports
// the store. The export has to come last or the code would miss what was just written.
std::string CloudSync::CurrentCode() {
    eng::KeyValueStore& store = Store();
    // What is on screen, into the store, as the save code popup does.
    if (DataManager* data = DataManager::Instance()) {
        data->SaveData();
    }
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
    // The seconds move into the store and the counter restarts, so none is added twice. With
    // nothing counted the key is left alone, and a check before the first frame does not see a
    // change caused by the counting.
    if (playSince > 0.0) {
        store.SetFloat(kPlayKey, static_cast<float>(store.GetFloat(kPlayKey) + playSince));
        playSince = 0.0;
    }
    return SaveTransfer::Export(store);
}

bool CloudSync::ChangedSinceSync() {
    return Checksum(CurrentCode()) != Store().GetString(kSyncedKey);
}

// Sends one request and hands its answer to `answered`. The token goes along when there is one, so
// creating an account or claiming a pairing code is sent without it.
bool CloudSync::Call(const std::string& method, const std::string& path, const std::string& body,
                     std::function<void(const eng::HttpClient::Response&)> answered, bool leaving) {
    eng::Engine& engine = GetEngine();
    if (!engine.http) {
        status = "Cloud save cannot reach a network here.";
        return false;
    }
    eng::HttpClient::Request request;
    request.method = method;
    request.url = server + path;
    request.body = body;
    request.leaving = leaving;
    request.headers.emplace_back("Content-Type", "application/json");
    const std::string token = Store().GetString(kTokenKey);
    if (!token.empty()) {
        request.headers.emplace_back("Authorization", "Bearer " + token);
    }
    // Counted before Send, so the count is right even if the answer comes during that call.
    ++inFlight;
    // The component may be destroyed before the answer arrives; the weak reference then drops the
    // answer, and the handlers can capture `this` directly.
    eng::WeakRef<CloudSync> self(this);
    engine.http->Send(std::move(request), [self, answered](const eng::HttpClient::Response& r) {
        if (CloudSync* sync = self.Get()) {
            // Lowered before the handler runs, so a handler that starts the next exchange does not
            // find Busy true because of its own.
            --sync->inFlight;
            answered(r);
        }
    });
    return true;
}

void CloudSync::Failed(const eng::HttpClient::Response& response, const char* what) {
    // The waits run 5, 10, 20, 40, 80, 160 and then 300 seconds: a delay of 0 doubles to 0 and is
    // raised to 5, and 320 is cut to 300.
    retryDelay = std::clamp(retryDelay * 2.0, kFirstRetry, kLongestRetry);
    retryIn = retryDelay;
    // Read before the status is overwritten: an outage is logged at its first failure, not at each
    // retry.
    const bool first = status.empty();
    status = "Cloud save is out of reach; playing on and trying again.";
    if (first) {
        // The reason only: never a header or a body.
        GetLog().Write(fmt::format(
            "Cloud save: {} failed ({}); trying again in {:.0f} s", what,
            response.status == 0 ? response.error : fmt::format("status {}", response.status),
            retryIn));
    }
}

// Called for any answer that shows the server is working, a 409 included. With the delay back at 0
// the next failure starts again at 5 seconds.
void CloudSync::Succeeded() {
    if (!status.empty()) {
        GetLog().Write("Cloud save: the server is back");
    }
    status.clear();
    retryDelay = 0.0;
    retryIn = 0.0;
}

// Drops all that belongs to the account, since a later link must not compare its revisions with
// these. The yard's own entries are not touched.
void CloudSync::Unlinked(const std::string& why) {
    eng::KeyValueStore& store = Store();
    store.Remove(kTokenKey);
    store.Remove(kRevisionKey);
    store.Remove(kSyncedKey);
    store.Remove(kKeptRevisionKey);
    pairingCode.clear();
    conflict.reset();
    conflictRemote.reset();
    retryIn = 0.0;
    status = why;
    GetLog().Write(fmt::format("Cloud save: this device is unlinked ({})", why));
}

void CloudSync::TurnOn() {
    if (!Available() || Linked() || Busy()) {
        return;
    }
    Call("POST", "/v1/accounts", "{}", [this](const eng::HttpClient::Response& r) {
        const json body = Parse(r.body);
        const std::string token = Text(body, "token");
        if (r.status != 201 || token.empty()) {
            Failed(r, "turning on");
            // Update can repeat only checks and uploads, so a countdown left running here would
            // start the wrong exchange.
            retryIn = 0.0;  // the player asks again
            return;
        }
        Succeeded();
        // The token goes in first because Upload and NewPairingCode return at once unless Linked.
        // Revision 0 is the base for the first upload, and with no synced checksum the save counts
        // as changed, so it is sent.
        Store().SetString(kTokenKey, token);
        Store().SetInt(kRevisionKey, 0);
        Store().Remove(kSyncedKey);
        GetLog().Write("Cloud save: turned on");
        Upload();
        // Runs alongside the upload just started, as it does not test Busy.
        NewPairingCode();
    });
}

void CloudSync::NewPairingCode() {
    if (!Linked()) {
        return;
    }
    Call("POST", "/v1/pairings", "{}", [this](const eng::HttpClient::Response& r) {
        const json body = Parse(r.body);
        if (r.status == 401) {
            Unlinked("the server no longer knows this device");
            return;
        }
        if (r.status != 201 || Text(body, "code").empty()) {
            Failed(r, "a pairing code");
            retryIn = 0.0;
            return;
        }
        Succeeded();
        const std::string code = Text(body, "code");
        // Split for reading: "ABCDEFGH" is shown as "ABCD-EFGH".
        pairingCode = code.substr(0, 4) + "-" + code.substr(4);
    });
}

void CloudSync::EnterPairingCode(const std::string& code) {
    if (!Available() || Linked() || Busy()) {
        return;
    }
    std::string typed = code;
    // A text of blanks only is erased whole here; the next line then finds nothing, npos + 1 wraps
    // to 0, and erasing from 0 leaves it empty.
    typed.erase(0, typed.find_first_not_of(" \t\r\n"));
    typed.erase(typed.find_last_not_of(" \t\r\n") + 1);
    Call("POST", "/v1/pairings/claim", json{{"code", typed}}.dump(),
         [this](const eng::HttpClient::Response& r) {
             const json body = Parse(r.body);
             const std::string token = Text(body, "token");
             // These are answers about the code, not an outage, so the player is told and no
             // back-off starts.
             if (r.status == 404 || r.status == 429 || r.status == 400) {
                 status = r.status == 429 ? "Too many tries: wait ten minutes."
                                          : "This code is unknown, used or expired.";
                 return;
             }
             if (r.status != 201 || token.empty()) {
                 Failed(r, "pairing");
                 retryIn = 0.0;
                 return;
             }
             Succeeded();
             eng::KeyValueStore& store = Store();
             store.SetString(kTokenKey, token);
             // From revision 0 any save on the server is newer, and without a synced checksum
             // Checked asks the player before replacing this device's yard, unless both saves are
             // the same.
             store.SetInt(kRevisionKey, 0);
             store.Remove(kSyncedKey);
             GetLog().Write("Cloud save: this device is linked");
             CheckServer();
         });
}

void CloudSync::Unlink() {
    if (!Linked() || Busy()) {
        return;
    }
    Call("DELETE", "/v1/device", "", [this](const eng::HttpClient::Response& r) {
        // With no answer or a server error the link is kept, so the player can try again. Any
        // other answer, even a refusal, ends it on this device.
        if (r.status == 0 || r.status >= 500) {
            Failed(r, "unlinking");
            retryIn = 0.0;
            return;
        }
        Succeeded();
        Unlinked("turned off");
        // Unlinked left its reason in the status, which is not wanted when the player asked for
        // this.
        status.clear();
    });
}

void CloudSync::CheckServer() {
    if (!Linked() || conflict) {
        return;
    }
    if (Busy()) {
        // Done once the answer under way is in, but judged by the save as it is now: coming
        // back to the front, the upload made on leaving is often still unanswered, and the
        // frames until it is in are no play to weigh against a newer save (whatever they
        // change is kept as a snapshot if that save is loaded).
        if (!checkWanted) {
            // Only the first request records the checksum; repeated ones while waiting keep that
            // earlier judgement.
            askedChecksum = Checksum(CurrentCode());
        }
        checkWanted = true;
        return;
    }
    // Whether this device played since the last sync, judged before the answer comes.
    const bool changed =
        checkWanted ? askedChecksum != Store().GetString(kSyncedKey) : ChangedSinceSync();
    checkWanted = false;
    Call("GET", "/v1/save", "",
         [this, changed](const eng::HttpClient::Response& r) { Checked(r, changed); });
}

// Compares the server's revision with the base in the store. Not newer: upload if there are
// changes. Newer and unplayed here: load it. Newer and played here: let the player choose.
void CloudSync::Checked(const eng::HttpClient::Response& r, bool changedBefore) {
    if (r.status == 401) {
        Unlinked("the server no longer knows this device");
        return;
    }
    const json body = Parse(r.body);
    const long long revision = Number(body, "revision");
    // Revision 0 is a valid answer and is handled below; only a missing or malformed one, read as
    // -1, fails.
    if (r.status != 200 || revision < 0) {
        retryCheck = true;
        Failed(r, "looking for a newer save");
        return;
    }
    Succeeded();
    retryCheck = false;
    // Done before the revisions are compared, so a save set aside elsewhere is kept even when
    // nothing newer is loaded.
    KeepOthers(Text(body, "kept"), Number(body, "keptRevision"));
    eng::KeyValueStore& store = Store();
    const long long base = store.GetInt(kRevisionKey);
    if (revision <= base || revision == 0) {
        // Asked afresh instead of using changedBefore, because the upload sends the save as it is
        // now.
        if (ChangedSinceSync()) {
            Upload();
        }
        return;
    }
    Remote remote{revision, Text(body, "code"), Number(body, "savedAt")};
    if (Checksum(remote.code) == store.GetString(kSyncedKey)) {
        // A newer revision of the very save this device last had (another device stored it
        // again with the one it set aside): still the common one.
        store.SetInt(kRevisionKey, static_cast<int>(revision));
        if (changedBefore) {
            Upload();
        }
        return;
    }
    // With base 5 and revision 7 on the server, a device whose checksum still equals the synced
    // one goes on to load 7; one that has changed does not, as loading would replace its play.
    if (changedBefore || store.GetString(kSyncedKey).empty()) {
        // Both played since the last common revision (or this device never synced): the player
        // chooses, unless both hold the same save already.
        if (Checksum(remote.code) == Checksum(CurrentCode())) {
            store.SetInt(kRevisionKey, static_cast<int>(revision));
            store.SetString(kSyncedKey, Checksum(remote.code));
            return;
        }
        StartConflict(std::move(remote));
        return;
    }
    // The revision and checksum are recorded only after a successful load; otherwise this device
    // would claim to hold a save it never took.
    if (LoadRemote(remote.code)) {
        store.SetInt(kRevisionKey, static_cast<int>(revision));
        store.SetString(kSyncedKey, Checksum(remote.code));
        GetLog().Write(fmt::format("Cloud save: loaded revision {} from the server", revision));
        // The running scene still shows the old yard, so the game goes back through loading after
        // the store was replaced.
        GetEngine().scenes.LoadScene(LoadingManager::kLoadingSceneIndex);
    }
}

void CloudSync::Upload(bool leaving) {
    if (!Linked() || conflict) {
        return;
    }
    // Two saves on their way up with one base would make the second a conflict with the first.
    if (uploadsInFlight > 0 || (Busy() && !leaving)) {
        uploadWanted = true;
        return;
    }
    uploadWanted = false;
    // Reset even when nothing turns out to need sending, so an unchanged save is exported and
    // compared once per interval and not every frame.
    sinceUpload = 0.0;
    const std::string code = CurrentCode();
    if (Checksum(code) == Store().GetString(kSyncedKey)) {
        return;
    }
    // `base` names the revision this save was built on, so the server can answer 409 when it holds
    // a later one.
    const json request{{"base", Store().GetInt(kRevisionKey)}, {"code", code}};
    const std::string body = request.dump();
    if (leaving && GetEngine().http) {
        GetLog().Write(GetEngine().http->OutlivesTheGame(body.size())
                           ? "Cloud save: the save goes up as the game goes; the browser finishes "
                             "the upload if the page closes first"
                           : "Cloud save: the save goes up as the game goes; a quit waits for it");
    }
    const bool sent = Call(
        "PUT", "/v1/save", body,
        [this, code, leaving](const eng::HttpClient::Response& r) {
            // Lowered before Uploaded, which may call Upload again at once and would otherwise
            // only queue it.
            --uploadsInFlight;
            Uploaded(r, code);
            // A conflict's answer is followed up on its own.
            if (leaving && quitting && r.status != 409) {
                GetLog().Write(r.status == 200
                                   ? fmt::format("Cloud save: the last upload is on the server "
                                                 "(revision {})",
                                                 Store().GetInt(kRevisionKey))
                                   : "Cloud save: the last upload did not reach the server; it "
                                     "goes up at the next start");
            }
        },
        leaving);
    // An unsent request gets no answer to lower the count, so counting it would block later
    // uploads.
    uploadsInFlight += sent ? 1 : 0;
}

// Handles the answers to both Upload and Choose; `code` is the save that was sent.
void CloudSync::Uploaded(const eng::HttpClient::Response& r, const std::string& code) {
    if (r.status == 401) {
        Unlinked("the server no longer knows this device");
        return;
    }
    const json body = Parse(r.body);
    const long long revision = Number(body, "revision");
    if (r.status == 409 && revision > 0) {
        // A 409 still shows the server is reachable, so any back-off ends here.
        Succeeded();
        const std::string stored = Text(body, "code");
        if (Checksum(stored) == Store().GetString(kSyncedKey)) {
            // The server holds the save this device had, stored again: not another game.
            Store().SetInt(kRevisionKey, static_cast<int>(revision));
            // If base 5 was refused because 6 holds the same save, the base is now 6 and the
            // upload is repeated on it.
            Upload();
            return;
        }
        StartConflict({revision, Text(body, "code"), Number(body, "savedAt")});
        return;
    }
    if (r.status == 422 || r.status == 413) {
        // Nothing to gain by sending the same save again.
        status = "Cloud save refused this save.";
        GetLog().Write(
            fmt::format("Cloud save: the server refused the save ({})", Text(body, "error")));
        return;
    }
    if (r.status != 200 || revision <= 0) {
        retryCheck = false;
        Failed(r, "uploading");
        return;
    }
    Succeeded();
    Store().SetInt(kRevisionKey, static_cast<int>(revision));
    Store().SetString(kSyncedKey, Checksum(code));
}

// Offers a choice only when the server's code decodes. Setting `conflict` then stops checks and
// uploads, so neither save overwrites the other meanwhile.
void CloudSync::StartConflict(Remote remote) {
    std::optional<SaveFacts> there = FactsOf(remote.code);
    if (!there) {
        GetLog().Write("Cloud save: the server's save does not check out; it is not loaded");
        status = "The cloud save does not check out.";
        return;
    }
    // Seconds become milliseconds: 90 turns into 90000. A missing time was read as -1 and shows as
    // empty text.
    there->when = remote.savedAt > 0
                      ? eng::DateTime::FromMilliseconds(remote.savedAt * 1000).ToIsoString()
                      : std::string();
    std::optional<SaveFacts> here = FactsOf(CurrentCode());
    here->when = Now();
    conflict = Conflict{*here, *there};
    conflictRemote = std::move(remote);
    checkWanted = false;  // the choice settles what a look would
    GetLog().Write("Cloud save: this device and another both played; waiting for a choice");
}

void CloudSync::Choose(bool keepThisDevice) {
    if (!conflict || !conflictRemote || Busy()) {
        return;
    }
    // Copied before the resets below clear the original.
    const Remote remote = *conflictRemote;
    conflict.reset();
    conflictRemote.reset();
    // Taken before LoadRemote replaces the store, while this device's save can still be exported.
    const std::string here = CurrentCode();
    std::string chosen;
    std::string kept;
    if (keepThisDevice) {
        SaveSnapshots::Keep(Store(), remote.code, Now());
        chosen = here;
        kept = remote.code;
    } else {
        if (!LoadRemote(remote.code)) {
            return;
        }
        // Exported again from the store, so the code sent is what this device now holds.
        chosen = SaveTransfer::Export(Store());
        kept = here;
    }
    // The base is the server's revision, not this device's: with 5 here and 7 there, the choice
    // builds on 7. `kept` carries the other save along, to be stored as a snapshot by devices that
    // check later.
    const json request{{"base", remote.revision}, {"code", chosen}, {"kept", kept}};
    const bool sent =
        Call("PUT", "/v1/save", request.dump(), [this, chosen](const eng::HttpClient::Response& r) {
            --uploadsInFlight;
            Uploaded(r, chosen);
            if (r.status == 200) {
                // Uploaded has just stored the new revision. Marking it as kept stops KeepOthers
                // from storing the same set-aside save here a second time.
                Store().SetInt(kKeptRevisionKey, Store().GetInt(kRevisionKey));
            }
        });
    uploadsInFlight += sent ? 1 : 0;
    GetLog().Write(keepThisDevice ? "Cloud save: kept this device's save"
                                  : "Cloud save: took the other device's save");
    if (!keepThisDevice) {
        GetEngine().scenes.LoadScene(LoadingManager::kLoadingSceneIndex);
    }
}

// Returns false with the store untouched when the code does not decode, so callers must not record
// its revision then.
bool CloudSync::LoadRemote(const std::string& code) {
    // The import rules, as for a pasted code: nothing changes unless the whole code is sound.
    const SaveTransfer::Decoded decoded = SaveTransfer::Decode(code);
    if (!decoded.ok) {
        GetLog().Write(
            fmt::format("Cloud save: the server's save was not loaded: {}", decoded.error));
        status = "The cloud save does not check out.";
        return false;
    }
    eng::KeyValueStore& store = Store();
    // Called for its effect on the store: the snapshot on the next line would otherwise miss what
    // is on screen and the latest play time.
    CurrentCode();
    SaveSnapshots::Take(store, Now());
    SaveTransfer::ReplaceAll(store, decoded.entries);
    playSince = 0.0;
    // The running DataManager still has the replaced yard in memory, so its saves are held before
    // they can write over the new entries.
    if (DataManager* data = DataManager::Instance()) {
        data->HoldSaves();
    }
    store.Flush();
    return true;
}

void CloudSync::KeepOthers(const std::string& kept, long long keptRevision) {
    eng::KeyValueStore& store = Store();
    // Each set-aside save is handled once: after 7 is recorded, later checks that bring 7 again
    // stop here. A missing number is -1 and stops here too.
    if (kept.empty() || keptRevision <= store.GetInt(kKeptRevisionKey)) {
        return;
    }
    // Recorded before decoding, so a code that does not decode is not tried again at each check.
    store.SetInt(kKeptRevisionKey, static_cast<int>(keptRevision));
    if (SaveTransfer::Decode(kept).ok) {
        SaveSnapshots::Keep(store, SaveTransfer::Encode(SaveTransfer::Decode(kept).entries), Now());
        GetLog().Write("Cloud save: the save set aside on another device is kept as snapshot 1");
    }
}

}  // namespace qf
