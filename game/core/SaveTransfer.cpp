/*
 * Turns store entries into a one-line text code and back. Export drops the device keys and passes
 * the rest to Encode, which packs them into a binary payload and writes version, base64 text and
 * checksum. Decode undoes this step by step and returns entries only if the whole code parses.
 * Import decodes first; only a sound code leads to a snapshot of the old state and then to
 * ReplaceAll, so a refused code leaves the store as it was.
 */
#include "game/core/SaveTransfer.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/core/SaveSnapshots.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <set>

namespace qf {

namespace {

// A character's position here is its 6-bit value in both directions, so changing the order would
// break existing codes.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A code longer than this is not a save (the whole state is a few kilobytes).
constexpr size_t kMaxCode = 4 * 1024 * 1024;

// The common reflected CRC-32, its table built once on the first call. The ASCII text 123456789
// gives cbf43926, a handy check after any change here.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Writes the lowest byte first whatever the machine's own order, so that a code can move between
// devices: 258 becomes the bytes 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    }
}

// Reads what PutU32 wrote and moves `in` past it; with fewer than 4 bytes left it fails and
// consumes nothing.
bool GetU32(std::string_view& in, std::uint32_t& v) {
    if (in.size() < 4) {
        return false;
    }
    v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    in.remove_prefix(4);
    return true;
}

bool GetBytes(std::string_view& in, std::string& out) {
    std::uint32_t n = 0;
    // The length comes from the payload itself, so it is compared with the bytes left before
    // anything is copied.
    if (!GetU32(in, n) || in.size() < n) {
        return false;
    }
    out.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

// Writes no '=' padding: a last group of one byte gives 2 characters and one of two bytes gives 3,
// so 4 bytes become 6 characters.
std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        const size_t left = bytes.size() - i;
        if (left > 1) {
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            n |= static_cast<unsigned char>(bytes[i + 2]);
        }
        out.push_back(kAlphabet[(n >> 18) & 63u]);
        out.push_back(kAlphabet[(n >> 12) & 63u]);
        if (left > 1) {
            out.push_back(kAlphabet[(n >> 6) & 63u]);
        }
        if (left > 2) {
            out.push_back(kAlphabet[n & 63u]);
        }
    }
    return out;
}

bool Unbase64(std::string_view text, std::string& out) {
    // One character left over would carry 6 bits, less than a byte, and Base64 never ends that
    // way.
    if (text.size() % 4 == 1) {
        return false;
    }
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        // strchr also finds the alphabet's terminating zero, so a zero character in the text has
        // to be refused separately.
        if (c == '\0' || at == nullptr) {
            return false;
        }
        // Old bits may fall off the top: at most 6 are still unread at this point, and 6 more join
        // them.
        bits = (bits << 6) | static_cast<std::uint32_t>(at - kAlphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFFu));
        }
    }
    return true;
}

}  // namespace

bool SaveTransfer::IsDeviceKey(std::string_view key) {
    return SaveSnapshots::IsSnapshotKey(key) || key.substr(0, kCloudPrefix.size()) == kCloudPrefix;
}

std::string SaveTransfer::Encode(const std::vector<eng::StoreEntry>& entries) {
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(entries.size()));
    for (const eng::StoreEntry& e : entries) {
        PutU32(payload, static_cast<std::uint32_t>(e.key.size()));
        payload += e.key;
        // The variant's index is the type byte Decode branches on: 0 int, 1 float, 2 string.
        // Reordering the variant's alternatives would make existing codes read wrongly.
        payload.push_back(static_cast<char>(e.value.index()));
        if (const int* i = std::get_if<int>(&e.value)) {
            PutU32(payload, static_cast<std::uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&e.value)) {
            std::uint32_t bits;
            // Copies the float's bit pattern, so the value returns exactly, with no trip through
            // decimal text.
            std::memcpy(&bits, f, sizeof bits);
            PutU32(payload, bits);
        } else {
            const std::string& s = std::get<std::string>(e.value);
            PutU32(payload, static_cast<std::uint32_t>(s.size()));
            payload += s;
        }
    }
    return fmt::format("{}.{}.{:08x}", kVersion, Base64(payload), Crc32(payload));
}

std::string SaveTransfer::Export(const eng::KeyValueStore& store) {
    std::vector<eng::StoreEntry> entries;
    for (eng::StoreEntry& e : store.Entries()) {
        if (!IsDeviceKey(e.key)) {
            entries.push_back(std::move(e));
        }
    }
    return Encode(entries);
}

SaveTransfer::Decoded SaveTransfer::Decode(std::string_view text) {
    Decoded out;
    // As pasted or saved by an editor: blanks and line ends around it, a byte-order mark before.
    auto trim = [&text] {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
            text.remove_suffix(1);
        }
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
            text.remove_prefix(1);
        }
    };
    trim();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        trim();
    }
    if (text.size() > kMaxCode) {
        out.error = "this is not a save code (it is far too long)";
        return out;
    }
    const size_t first = text.find('.');
    const size_t last = text.rfind('.');
    // Equal positions mean a single dot. Further dots between the outer two end up in the body,
    // where Unbase64 refuses them.
    if (first == std::string_view::npos || first == last) {
        out.error = "this is not a save code";
        return out;
    }
    if (text.substr(0, first) != kVersion) {
        out.error = fmt::format("this save code is of an unknown version ('{}')",
                                text.substr(0, std::min<size_t>(first, 16)));
        return out;
    }
    const std::string_view body = text.substr(first + 1, last - first - 1);
    const std::string_view check = text.substr(last + 1);
    std::string payload;
    if (check.size() != 8 || !Unbase64(body, payload)) {
        out.error = "this save code is damaged: a character was changed, lost or added";
        return out;
    }
    std::uint32_t expected = 0;
    // sscanf alone would also take capitals, a sign or fewer digits; printing the number again and
    // comparing insists on the 8 lowercase digits Encode writes.
    if (std::sscanf(std::string(check).c_str(), "%8x", &expected) != 1 ||
        fmt::format("{:08x}", expected) != check || Crc32(payload) != expected) {
        out.error = "this save code is damaged: a character was changed, lost or added";
        return out;
    }
    std::string_view in = payload;
    std::uint32_t count = 0;
    // A matching checksum does not prove the layout, so every read is still checked; a count that
    // is too high ends at the first failed read.
    bool sound = GetU32(in, count);
    std::set<std::string> seen;
    for (std::uint32_t n = 0; sound && n < count; ++n) {
        eng::StoreEntry e;
        // Refuses a key that appears twice, and one with no type byte after it, which in.front()
        // below needs.
        sound = GetBytes(in, e.key) && !in.empty() && seen.insert(e.key).second;
        if (!sound) {
            break;
        }
        const int type = static_cast<unsigned char>(in.front());
        in.remove_prefix(1);
        std::uint32_t v = 0;
        if (type == 0 && GetU32(in, v)) {
            e.value.emplace<0>(static_cast<int>(v));
        } else if (type == 1 && GetU32(in, v)) {
            float f;
            std::memcpy(&f, &v, sizeof f);
            e.value.emplace<1>(f);
        } else if (type == 2) {
            std::string s;
            sound = GetBytes(in, s);
            e.value.emplace<2>(std::move(s));
        } else {
            sound = false;
        }
        // A device key is read to its end and then dropped, so the rest of the code still comes
        // in.
        if (sound && !IsDeviceKey(e.key)) {
            out.entries.push_back(std::move(e));
        }
    }
    // Bytes left over mean the count and the content disagree. Entries gathered before the failure
    // are discarded too.
    if (!sound || !in.empty()) {
        out.entries.clear();
        out.error = "this save code does not hold a save this game can read";
        return out;
    }
    out.ok = true;
    return out;
}

void SaveTransfer::ReplaceAll(eng::KeyValueStore& store,
                              const std::vector<eng::StoreEntry>& entries) {
    std::set<std::string, std::less<>> keep;
    for (const eng::StoreEntry& e : entries) {
        keep.insert(e.key);
    }
    // Removes only what the new state lacks; keys present in both are overwritten below.
    for (const eng::StoreEntry& e : store.Entries()) {
        if (!IsDeviceKey(e.key) && keep.find(e.key) == keep.end()) {
            store.Remove(e.key);
        }
    }
    // This loop does not test for device keys; for an import or a restore, Decode has already
    // dropped them.
    for (const eng::StoreEntry& e : entries) {
        if (const int* i = std::get_if<int>(&e.value)) {
            store.SetInt(e.key, *i);
        } else if (const float* f = std::get_if<float>(&e.value)) {
            store.SetFloat(e.key, *f);
        } else {
            store.SetString(e.key, std::get<std::string>(e.value));
        }
    }
}

SaveTransfer::Decoded SaveTransfer::Import(eng::KeyValueStore& store, std::string_view text,
                                           std::string_view when) {
    Decoded decoded = Decode(text);
    if (decoded.ok) {
        // The snapshot must come first, while the old state is still there. Its keys are device
        // keys, so ReplaceAll leaves it in place.
        SaveSnapshots::Take(store, when);
        ReplaceAll(store, decoded.entries);
    }
    return decoded;
}

}  // namespace qf
