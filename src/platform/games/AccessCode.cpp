/*
 * Packs a player's claims into a text code and checks such codes again. A code is base64url JSON,
 * a dot, and the HMAC-SHA256 of the encoded text in hex. Both directions share the signing helper,
 * and the checking side parses nothing until the signature has matched.
 */
#include "platform/games/AccessCode.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/encoding/Base64.h"

namespace AccessCode {
namespace {

std::string ToUrlAlphabet(std::string text) {
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    while (!text.empty() && text.back() == '=') text.pop_back();
    return text;
}

// Undoes ToUrlAlphabet: six characters get two '=' back to reach a multiple of four. It throws on
// '+', '/' and '=', which have no place in the URL form.
std::string FromUrlAlphabet(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (c == '+' || c == '/' || c == '=')
            throw std::invalid_argument("not base64url");
    }
    while (standard.size() % 4 != 0) standard.push_back('=');
    return Base64::Decode(standard);
}

std::string Signature(std::string_view payload, std::string_view key) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac;
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(payload.data()),
         payload.size(), mac.data(), &length);
    // SHA-256 fills 32 bytes of the array, so this gives 64 lower-case digits.
    return fmt::format("{:02x}", fmt::join(mac.begin(), mac.begin() + length, ""));
}

}  // namespace

std::string Issue(const Claims& claims, std::string_view key) {
    if (key.empty()) return {};
    const nlohmann::json payload = {{"player", claims.playerId},
                                    {"name", claims.playerName},
                                    {"issued", claims.issued},
                                    {"expires", claims.expires},
                                    {"nonce", claims.nonce}};
    const std::string encoded = ToUrlAlphabet(Base64::Encode(payload.dump()));
    return encoded + "." + Signature(encoded, key);
}

std::optional<Claims> Verify(std::string_view code, std::string_view key, int64_t now) {
    if (key.empty()) return std::nullopt;
    const size_t dot = code.find('.');
    if (dot == std::string_view::npos || code.find('.', dot + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view encoded = code.substr(0, dot);
    const std::string_view signature = code.substr(dot + 1);
    const std::string expected = Signature(encoded, key);
    // CRYPTO_memcmp reads the same count from both sides, so the lengths must match first; its
    // time does not depend on where the texts differ.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    try {
        const nlohmann::json payload = nlohmann::json::parse(FromUrlAlphabet(encoded));
        Claims claims{payload.at("player").get<std::string>(), payload.at("name").get<std::string>(),
                      payload.at("issued").get<int64_t>(), payload.at("expires").get<int64_t>(),
                      payload.at("nonce").get<std::string>()};
        // The issuer's clock may run ahead by up to ten minutes: with `issued` at 1,000,000, a
        // `now` of 400,000 passes and 399,999 does not. The moment of expiry itself is already too
        // late.
        if (claims.playerId.empty() || now >= claims.expires || now < claims.issued - LIFETIME_MS) return std::nullopt;
        return claims;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace AccessCode
