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
/// From now on, links that a later launch hands to the running game raise `DeepLinkActivated` on the main thread,
/// those that came before first; with `false` they wait for the next call.
void ReceiveHandedLinks(bool receive);

}  // namespace DeepLinkHelper
