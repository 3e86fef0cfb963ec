/*
 * Makes random tokens and pairing codes, checks the form of those that come in, and hashes text
 * for storage. Tokens and hashes share one hex writer, and pairing codes are made from and checked
 * against the same alphabet. A failure of OpenSSL throws instead of giving a weaker value.
 */
#include "server/Secrets.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace qf::sync {

namespace {

// No 0/O or 1/I: a code is read off one screen and typed on another. 32 symbols, so one random
// byte gives one symbol without bias.
constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr char kHex[] = "0123456789abcdef";

template <size_t N>
std::array<unsigned char, N> RandomBytes() {
    std::array<unsigned char, N> bytes{};
    // Any result but 1 means the bytes were not filled, and the zeros in the buffer must not go
    // out as a secret.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return bytes;
}

std::string ToHex(const unsigned char* bytes, size_t n) {
    std::string out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // High half first: 0xa3 becomes "a3".
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 15u]);
    }
    return out;
}

}  // namespace

std::string Secrets::NewToken() {
    const auto bytes = RandomBytes<kTokenLength / 2>();
    return ToHex(bytes.data(), bytes.size());
}

std::string Secrets::NewPairingCode() {
    const auto bytes = RandomBytes<kPairingLength>();
    std::string code;
    for (unsigned char b : bytes) {
        // The low five bits pick the symbol: byte 37 gives index 5, which is '7'.
        code.push_back(kCodeAlphabet[b & 31u]);
    }
    return code;
}

bool Secrets::LooksLikeToken(std::string_view token) {
    if (token.size() != kTokenLength) {
        return false;
    }
    for (char c : token) {
        // strchr also finds the closing zero of kHex, so a zero character needs its own test.
        // Upper-case digits are refused.
        if (std::strchr(kHex, c) == nullptr || c == '\0') {
            return false;
        }
    }
    return true;
}

std::string Secrets::NormalisePairingCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') {
            continue;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The length is tested before the character is added, so a ninth one refuses the code
        // instead of being cut off. "abcd-efgh" becomes "ABCDEFGH".
        if (upper == '\0' || std::strchr(kCodeAlphabet, upper) == nullptr ||
            code.size() == kPairingLength) {
            return {};
        }
        code.push_back(upper);
    }
    return code.size() == kPairingLength ? code : std::string();
}

std::string Secrets::Hash(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return ToHex(digest, length);
}

}  // namespace qf::sync
