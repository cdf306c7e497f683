#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The gzip file format (RFC 1952).
namespace Gzip {

std::string Compress(std::string_view bytes);
/// Throws std::invalid_argument if the data is not whole gzip, or unpacks to more than `maxBytes`.
std::string Decompress(std::string_view packed, size_t maxBytes = 64 << 20);

}  // namespace Gzip
