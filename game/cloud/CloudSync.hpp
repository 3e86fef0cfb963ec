#pragma once
#include "engine/core/HttpClient.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/SaveTransfer.hpp"

#include <optional>
#include <string>

namespace eng {
class Engine;
class KeyValueStore;
}  // namespace eng

namespace qf {

// The cloud save: this device's link to the sync server and the save kept there. The token
// lives in the save's store under the cloud keys, which never leave in a save code and are
// never shown or logged. The save goes up as a save code at most once a minute and on pause
// and quit; a newer one is looked for at start and on coming back to the front. The game never
// waits for it: with no network or no server it plays on and tries again with back-off. When
// both devices played since their last common revision the player chooses; the other save is
// kept as a snapshot on every device. It lives on an object that survives scene loads.
class CloudSync : public eng::Component {
public:
    static constexpr const char* kTokenKey = SaveTransfer::kCloudTokenKey;
    static constexpr const char* kRevisionKey = "cloudRevision";
    // The checksum of the save code last known to match the server's revision.
    static constexpr const char* kSyncedKey = "cloudSynced";
    static constexpr const char* kKeptRevisionKey = "cloudKeptRevision";
    // The play seconds the save holds, shown when two saves are compared.
    static constexpr const char* kPlayKey = "playSeconds";
    static constexpr double kUploadInterval = 60.0;
    static constexpr double kFirstRetry = 5.0;
    static constexpr double kLongestRetry = 300.0;

    // Outlives the scene loads (a sync may run across one), so it is kept as the one instance.
    static CloudSync* Instance() { return instance.Get(); }
    // The cloud save of this run, created (and kept across scene loads) on first use. `server`
    // is the server's address; empty leaves cloud saves off. An address that is neither https
    // nor plain http to this machine is refused, so a token never crosses a network in the clear.
    static CloudSync* Ensure(eng::Engine& engine, const std::string& server);
    // A cloud save on an object of its own, whether or not there is one (a test's devices).
    static CloudSync* Create(eng::Engine& engine, const std::string& server);
    static bool AcceptableServer(const std::string& server);

    // What a save code holds, shown side by side when two saves disagree.
    struct SaveFacts {
        float money = 0.0f;
        int level = 0;
        int maps = 0;
        double playSeconds = 0.0;
        std::string when;  // local or server time as text
    };
    static std::optional<SaveFacts> FactsOf(const std::string& code);

    struct Conflict {
        SaveFacts here;
        SaveFacts there;
    };

    bool Available() const { return !server.empty(); }
    bool Linked() const;
    // A short sentence about how syncing goes, for the settings ("" when all is well).
    const std::string& Status() const { return status; }
    // The pairing code to show on this device, while it lasts.
    const std::string& PairingCode() const { return pairingCode; }
    // Two saves to choose between, while the player has not chosen.
    const std::optional<Conflict>& PendingConflict() const { return conflict; }
    bool Busy() const { return inFlight > 0; }

    // Turns cloud saves on: a new account for this save, then a pairing code to show.
    void TurnOn();
    // A new pairing code for a second device.
    void NewPairingCode();
    // Links this device to the account another device showed `code` for; the save there is
    // then looked at as at start.
    void EnterPairingCode(const std::string& code);
    // Unlinks this device: the server forgets its token, and so does the store.
    void Unlink();
    // The player's choice in a conflict: keep this device's save or the other one.
    void Choose(bool keepThisDevice);
    // Looks for a newer save now (start, coming back to the front).
    void CheckServer();
    // Uploads the save now when it changed since the server last had it. `leaving` (pause,
    // quit) sends it even while a look for a newer save is under way, marked for the platform
    // to carry on after the game has gone.
    void Upload(bool leaving = false);
    // After the quit: sends the upload the quit still owes once the one before it is answered.
    // True while an exchange is under way, for the platform to wait on (bounded) before it ends.
    bool UploadBeforeQuit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct Remote {
        long long revision = 0;
        std::string code;
        long long savedAt = 0;
    };

    // False when there is no network to send it on (nothing will be answered).
    bool Call(const std::string& method, const std::string& path, const std::string& body,
              std::function<void(const eng::HttpClient::Response&)> answered, bool leaving = false);
    // A failed exchange: no answer or the server's trouble. Tries again later, longer each time.
    void Failed(const eng::HttpClient::Response& response, const char* what);
    void Succeeded();
    void Unlinked(const std::string& why);
    void Checked(const eng::HttpClient::Response& response, bool changedBefore);
    void Uploaded(const eng::HttpClient::Response& response, const std::string& code);
    void StartConflict(Remote remote);
    // Replaces the running yard with `code` (checked), the state it replaces kept as a snapshot.
    bool LoadRemote(const std::string& code);
    void KeepOthers(const std::string& kept, long long keptRevision);
    // The save as a code, its play time brought up to date first.
    std::string CurrentCode();
    bool ChangedSinceSync();
    eng::KeyValueStore& Store() const;
    std::string Now() const;

    static inline eng::WeakRef<CloudSync> instance;
    std::string server;
    std::string status;
    std::string pairingCode;
    std::optional<Conflict> conflict;
    std::optional<Remote> conflictRemote;
    int inFlight = 0;
    int uploadsInFlight = 0;  // of inFlight: a save on its way up, which another must not race
    bool quitting = false;
    double sinceUpload = 0.0;
    double playSince = 0.0;  // play seconds not yet added to the save's count
    double retryIn = 0.0;    // seconds until the next try after a failure; 0: none due
    double retryDelay = 0.0;
    bool retryCheck = false;
    bool checkedAtStart = false;
    // Asked for while another exchange was under way: done as soon as it ends.
    bool checkWanted = false;
    std::string askedChecksum;  // the save's when that look was asked for
    bool uploadWanted = false;
};

}  // namespace qf
