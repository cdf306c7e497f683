#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The server-side access code of the local games service: it names one player and expires, and is signed with the
/// service's key, so that a game server holding the same key can trust it without asking anyone.
///
///     std::string code = AccessCode::Issue({"a1b2", "Mira", now, now + 600'000, nonce}, key);
///     if (auto claims = AccessCode::Verify(code, key, now)) Accept(claims->playerId);
namespace AccessCode {

struct Claims {
    std::string playerId;
    std::string playerName;
    int64_t issued = 0;   ///< Milliseconds since 1970.
    int64_t expires = 0;  ///< Milliseconds since 1970.
    std::string nonce;    ///< Unique per code, so that a server can refuse a code it has seen.
};

/// Codes last ten minutes.
inline constexpr int64_t LIFETIME_MS = 10 * 60 * 1000;

/// `key` is secret bytes; an empty key issues nothing.
std::string Issue(const Claims& claims, std::string_view key);
/// The claims of a code that this key signed and that has not expired at `now`; nothing otherwise.
std::optional<Claims> Verify(std::string_view code, std::string_view key, int64_t now);

}  // namespace AccessCode
