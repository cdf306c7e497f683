#pragma once

#include <string>

namespace HttpUtility {

/// Opens the player's mail composer. The subject and body arrive exactly as given, whatever characters they hold.
void EmailTo(const std::string& address, const std::string& subject, const std::string& body);

}  // namespace HttpUtility
