/*
 * Wraps OpenSSL's block functions, sizing their buffers and checking the text before it is
 * decoded.
 */
#include "platform/encoding/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace Base64 {

std::string Encode(std::string_view bytes) {
    // Four digits for every three bytes begun, and one more for the zero that OpenSSL writes at
    // the end: 4 bytes need 8 + 1. The resize drops that zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
    return text;
}

std::string Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.empty()) return {};

    // OpenSSL takes "=" anywhere for a zero, ignores some trailing characters, and counts padding as data.
    const size_t end = std::min(
        digits.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"), digits.size());
    const size_t padding = digits.size() - end;
    if (digits.size() % 4 != 0 || padding > 2 || digits.find_first_not_of('=', end) != std::string::npos) {
        throw std::invalid_argument("The text is not valid Base64");
    }

    // Each padding sign stands for one byte too many: "TQ==" decodes to 3 bytes, and taking off 2
    // leaves 1.
    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                    reinterpret_cast<const unsigned char*>(digits.data()), static_cast<int>(digits.size()));
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Base64
