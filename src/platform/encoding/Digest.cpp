/*
 * Computes a SHA-256 hash with OpenSSL and a CRC-32 with zlib, each in one call over all the
 * bytes.
 */
#include "platform/encoding/Digest.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <array>

namespace Digest {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> hash;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), hash.data());
    // Two digits per byte keep leading zeros: 10 becomes "0a".
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace Digest
