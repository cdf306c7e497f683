#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Delegate.h"

namespace DeepLinkHelper {

/// The parameters between the first and second `splitPoint`, with the values of a repeated name joined by commas.
/// Nothing is percent-decoded. A parameter without a name is logged, and makes the result empty.
std::map<std::string, std::string> DecodeQueryParameters(std::string_view deeplink, char splitPoint = '?');

/// The link that started the game, if one did; empty otherwise.
const std::string& StartUrl();
void SetStartUrl(std::string url);
/// Links handed to the game while it runs.
Event<const std::string&>& DeepLinkActivated();

}  // namespace DeepLinkHelper
