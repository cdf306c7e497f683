#pragma once

#include <string>
#include <string_view>

namespace Url {

/// Percent-encodes every byte that RFC 3986 does not call unreserved, so the text fits into any one part of a link.
std::string Escape(std::string_view text);
/// The lower-case text before the first colon; empty if the link does not start with a well-formed scheme.
std::string Scheme(std::string_view link);
/// The host of an absolute http or https address; empty for anything else.
std::string WebHost(const std::string& address);
/// The port of an absolute http or https address, the scheme's own where it names none; 0 for anything else.
int WebPort(const std::string& address);

}  // namespace Url
