/*
 * Packs JSON as gzip in Base64, and scrambles text by XOR with a repeating key and a number that
 * depends on the position. Encode scrambles and then applies Base64; Decode undoes these in
 * reverse through the same XoREncode. The key is the chosen one, or else that of the game
 * settings.
 */
#include "framework/io/encoding/EncodingUtils.h"

#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Utf.h"
#include "framework/host/GameSettings.h"
#include "platform/encoding/Base64.h"
#include "platform/encoding/Gzip.h"

namespace EncodingUtils {

std::string CompressJsonToBase64(std::string_view json) { return Base64::Encode(Gzip::Compress(json)); }

std::string DecompressBase64ToJson(std::string_view base64) { return Gzip::Decompress(Base64::Decode(base64)); }

std::u16string SimpleEncryptDecrypt(std::u16string data, int key) {
    // Only the low 16 bits of the key count. With key 5, 'A' (0x41) becomes 'D' (0x44), and a
    // second pass restores it.
    for (char16_t& unit : data) unit = static_cast<char16_t>(unit ^ key);
    return data;
}

namespace StringObfucator {

namespace {

// Whoever reads scrambled support data relies on these two.
constexpr size_t EVEN_MULTIPLIER = 37;
constexpr size_t ODD_MULTIPLIER = 151;

std::optional<std::u16string> s_chosenKey;
const ResetHook s_reset([] { s_chosenKey.reset(); }, ResetScope::SHUTDOWN);

std::u16string StringObfuscatorPassword() {
    if (s_chosenKey) return *s_chosenKey;
    const Ref<GameSettings> settings = Resources::Load<GameSettings>(GameSettings::RESOURCE_PATH);
    // Missing settings give an empty key, which XoREncode turns into no result for any text but
    // the empty one.
    return settings ? Utf::ToUtf16(settings->ScramblerKey()) : u"";
}

}  // namespace

void SetObfucateString(std::string_view key) { s_chosenKey = Utf::ToUtf16(key); }

std::optional<std::string> Encode(std::string_view normalString) {
    const std::optional<std::string> scrambled = XoREncode(normalString);
    if (!scrambled) return std::nullopt;
    return ToBase64(*scrambled);
}

std::optional<std::string> Decode(std::string_view obfucatedString) {
    try {
        return XoREncode(FromBase64(obfucatedString));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::optional<std::string> XoREncode(std::string_view normalString) {
    const std::u16string key = StringObfuscatorPassword();
    // This also keeps the remainder by key.size() below from dividing by zero; for an empty text
    // the loop does not run.
    if (key.empty() && !normalString.empty()) return std::nullopt;
    std::u16string units = Utf::ToUtf16(normalString);
    for (size_t i = 0; i < units.size(); ++i) {
        // At index 2 this is 74; at index 3 it is 453 % 256 = 197. It stays below 256, so with key
        // characters below U+0100 only the low byte of a unit changes, and surrogate pairs remain
        // pairs.
        const size_t position = i * (i % 2 == 0 ? EVEN_MULTIPLIER : ODD_MULTIPLIER) % 256;
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()] ^ position);
    }
    return Utf::FromUtf16(units);
}

std::string ToBase64(std::string_view regularString) { return Base64::Encode(regularString); }

std::string FromBase64(std::string_view base64string) { return Base64::Decode(base64string); }

}  // namespace StringObfucator

}  // namespace EncodingUtils
