#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/encoding/Base64.h"

namespace Orvex::WebUtils {

inline std::string ToBase64(std::string_view regularString) { return Base64::Encode(regularString); }

/// Also takes the URL-safe alphabet and missing padding, as web tokens have. Throws std::invalid_argument.
inline std::string FromBase64(std::string base64string) {
    std::ranges::replace(base64string, '-', '+');
    std::ranges::replace(base64string, '_', '/');
    while (base64string.size() % 4 != 0) base64string += '=';
    return Base64::Decode(base64string);
}

}  // namespace Orvex::WebUtils
