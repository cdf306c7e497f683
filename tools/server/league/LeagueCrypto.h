#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// What the league server signs and checks: its own access tokens (JSON web tokens signed with HMAC-SHA256 under a
/// key it makes at its first start), and the checksums of XP events.
namespace LeagueCrypto {

/// The key in `file`, made there (readable by its owner only) when missing; a fresh key kept in memory when `file` is
/// empty.
std::string LoadOrMakeSigningKey(const std::filesystem::path& file);

/// A token naming `userId` until `expiresSeconds` (seconds since 1970).
std::string IssueToken(std::string_view userId, int64_t issuedSeconds, int64_t expiresSeconds, std::string_view key);

struct TokenCheck {
    enum class Outcome { VALID, EXPIRED, INVALID };
    Outcome outcome = Outcome::INVALID;
    std::string userId;
};
/// Whether this key signed the token, and whether it has expired at `nowSeconds`.
TokenCheck CheckToken(std::string_view token, std::string_view key, int64_t nowSeconds);

/// The client's hash: SHA-256 of the text folded to 64 bits by XOR of its little-endian words.
uint64_t FoldedSha256(std::string_view text);
uint64_t XpChecksum(std::string_view eventType, int scoreValue, int generation, std::string_view checksumKey);

}  // namespace LeagueCrypto
