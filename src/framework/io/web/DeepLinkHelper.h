#pragma once

#include <map>
#include <string>
#include <string_view>

namespace DeepLinkHelper {

/// The parameters between the first and second `splitPoint`, with the values of a repeated name joined by commas.
/// Nothing is percent-decoded. A parameter without a name is logged, and makes the result empty.
std::map<std::string, std::string> DecodeQueryParameters(std::string_view deeplink, char splitPoint = '?');

}  // namespace DeepLinkHelper
