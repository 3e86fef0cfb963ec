#pragma once
#include <string>
#include <string_view>

namespace qf::sync {

// The server's secrets: device tokens (128 random bits as 32 hex digits), pairing codes (eight
// characters a person can type), and the SHA-256 under which both are stored, so a copy of the
// database opens no account.
class Secrets {
public:
    static constexpr size_t kTokenLength = 32;
    static constexpr size_t kPairingLength = 8;

    static std::string NewToken();
    static std::string NewPairingCode();

    // True when `token` has the form NewToken gives (checked before any lookup).
    static bool LooksLikeToken(std::string_view token);

    // The pairing code as typed ("abcd-efgh", with spaces) in its stored form, or empty when it
    // cannot be one.
    static std::string NormalisePairingCode(std::string_view typed);

    // The SHA-256 of `text` in lower-case hex.
    static std::string Hash(std::string_view text);
};

}  // namespace qf::sync
