#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Turns text into forms that can travel or be stored. Whatever decodes throws std::invalid_argument on bad input,
/// unless it gives an optional.
namespace EncodingUtils {

/// Gzip, then Base64.
std::string CompressJsonToBase64(std::string_view json);
std::string DecompressBase64ToJson(std::string_view base64);
/// Its own inverse. It stays in UTF-16, because what it gives need not be valid Unicode.
std::u16string SimpleEncryptDecrypt(std::u16string data, int key);

/// Hides text from a casual reader; it is no encryption. The key is the game settings' scrambler key until another is
/// set, and its characters should be below U+0100. An empty key gives nothing for any text but the empty one. Main
/// thread only.
namespace StringObfucator {

void SetObfucateString(std::string_view key);
std::optional<std::string> Encode(std::string_view normalString);
std::optional<std::string> Decode(std::string_view obfucatedString);
/// Its own inverse.
std::optional<std::string> XoREncode(std::string_view normalString);
std::string ToBase64(std::string_view regularString);
std::string FromBase64(std::string_view base64string);

}  // namespace StringObfucator

}  // namespace EncodingUtils
