#pragma once
#include "engine/store/StoreEntry.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class KeyValueStore;
}

namespace qf {

// The save as one line of text to carry to another device or keep aside, and back:
// "QF1." + the entries in base64url + "." + their CRC-32 in hex. The version comes first so a
// later format can still read this one; the checksum refuses a code with any character changed,
// lost or added. The keys of this device stay out of it: the snapshots (SaveSnapshots) and the
// cloud link (its token above all), which a code brought in can neither carry nor replace.
class SaveTransfer {
public:
    static constexpr std::string_view kVersion = "QF1";
    // Keys of the cloud link start with this.
    static constexpr std::string_view kCloudPrefix = "cloud";
    // The device's token to the cloud save: a secret, never exported, printed or shown.
    static constexpr const char* kCloudTokenKey = "cloudToken";

    // A key that belongs to this device rather than to the game: never exported, never imported.
    static bool IsDeviceKey(std::string_view key);

    static std::string Export(const eng::KeyValueStore& store);
    static std::string Encode(const std::vector<eng::StoreEntry>& entries);

    struct Decoded {
        bool ok = false;
        std::vector<eng::StoreEntry> entries;
        std::string error;  // a sentence for the player when not ok
    };
    static Decoded Decode(std::string_view text);

    // Checks `text` and, when sound, keeps the current save as a snapshot and replaces every
    // other key of the store with the code's (keys the code lacks are removed). The caller
    // commits and reloads the yard. Returns the decode result.
    static Decoded Import(eng::KeyValueStore& store, std::string_view text, std::string_view when);

    // Makes the store hold exactly `entries` besides this device's own keys.
    static void ReplaceAll(eng::KeyValueStore& store, const std::vector<eng::StoreEntry>& entries);
};

}  // namespace qf
