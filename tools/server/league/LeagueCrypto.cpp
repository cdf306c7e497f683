/*
 * Keeps a signing key in a file, issues and checks HS256 JSON Web Tokens, and computes checksums
 * from a folded SHA-256. IssueToken and CheckToken must be given the same key; both run Hmac over
 * the encoded header and payload, so a token is checked exactly as it was sent. XpChecksum rests
 * on FoldedSha256 alone and has no part in the tokens.
 */
#include "server/league/LeagueCrypto.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace LeagueCrypto {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(std::string_view bytes) {
    std::string text;
    uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += ALPHABET[(buffer >> bits) & 0x3F];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros, and no = padding follows: the single
    // byte 0x4D splits into 010011 and 01, giving T and then, from 010000, Q.
    if (bits > 0) text += ALPHABET[(buffer << (6 - bits)) & 0x3F];
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const size_t value = ALPHABET.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Fewer than 8 leftover bits are dropped: TQ holds 12 bits and gives the byte 0x4D, losing the
    // 4 zeros that the encoder filled in.
    return bytes;
}

std::string Hmac(std::string_view text, std::string_view key) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), mac.data(), &length);
    return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes for the league's signing key");
    }
    std::string hex;
    for (const unsigned char byte : raw) hex += fmt::format("{:02x}", byte);
    return hex;
}

}  // namespace

std::string LoadOrMakeSigningKey(const std::filesystem::path& file) {
    // Without a file the key is new on each call, so tokens signed with an earlier one no longer
    // pass. The 32 bytes become 64 hex digits, and those digits themselves are the key.
    if (file.empty()) return RandomHex(32);
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        // An empty file counts as no key and is written anew below. Other content is used as it
        // stands, a trailing newline included.
        if (!text.str().empty()) return text.str();
    }
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::string key = RandomHex(32);
    // Made owner-only before the key is in it.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::runtime_error("cannot write the league's signing key " + file.string());
    const bool written = write(descriptor, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(descriptor);
    if (!written) throw std::runtime_error("cannot write the league's signing key " + file.string());
    return key;
}

std::string IssueToken(std::string_view userId, int64_t issuedSeconds, int64_t expiresSeconds, std::string_view key) {
    const std::string header = Base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const std::string payload =
        Base64Url(nlohmann::json{{"sub", userId}, {"iat", issuedSeconds}, {"exp", expiresSeconds}}.dump());
    const std::string signedPart = header + "." + payload;
    return signedPart + "." + Base64Url(Hmac(signedPart, key));
}

TokenCheck CheckToken(std::string_view token, std::string_view key, int64_t nowSeconds) {
    const size_t first = token.find('.');
    const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    // Takes exactly two dots: a.b and a.b.c.d both end here.
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return {};
    // The signature is checked before the payload is decoded. The header is not read: HMAC-SHA-256
    // is used whatever it names.
    const std::string expected = Base64Url(Hmac(token.substr(0, second), key));
    const std::string_view signature = token.substr(second + 1);
    // CRYPTO_memcmp takes one length for both sides, so the sizes must be compared first.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return {};
    }
    const std::optional<std::string> payload = FromBase64Url(token.substr(first + 1, second - first - 1));
    if (!payload) return {};
    const nlohmann::json claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object() || !claims.value("sub", nlohmann::json()).is_string() ||
        !claims.value("exp", nlohmann::json()).is_number_integer()) {
        return {};
    }
    // The expiry second itself is already too late: with an exp of 1000, 999 is VALID and 1000 is
    // EXPIRED. The user's id is returned either way.
    const auto outcome =
        nowSeconds < claims["exp"].get<int64_t>() ? TokenCheck::Outcome::VALID : TokenCheck::Outcome::EXPIRED;
    return {outcome, claims["sub"].get<std::string>()};
}

uint64_t FoldedSha256(std::string_view text) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    uint64_t folded = 0;
    for (size_t word = 0; word < 4; ++word) {
        uint64_t value = 0;
        // Puts each word together lowest byte first, whatever the machine's byte order, so digest
        // bytes 0, 8, 16 and 24 meet in the low byte of the result.
        for (size_t byte = 0; byte < 8; ++byte) value |= static_cast<uint64_t>(digest[word * 8 + byte]) << (8 * byte);
        folded ^= value;
    }
    return folded;
}

uint64_t XpChecksum(std::string_view eventType, int scoreValue, int generation, std::string_view checksumKey) {
    // Joins the parts without separators, numbers in decimal: "win", 12, 3 and the key "k" are
    // hashed as win123k.
    return FoldedSha256(fmt::format("{}{}{}{}", eventType, scoreValue, generation, checksumKey));
}

}  // namespace LeagueCrypto
