#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Digest {

/// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
/// The checksum of zip and gzip files.
uint32_t Crc32(std::string_view bytes);

}  // namespace Digest
