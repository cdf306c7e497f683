#include "framework/io/web/DeepLinkHelper.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "platform/Platform.h"
#include "platform/device/LinkInbox.h"

namespace {

std::vector<std::string_view> NonEmptyPieces(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::map<std::string, std::string> DeepLinkHelper::DecodeQueryParameters(std::string_view deeplink, char splitPoint) {
    const size_t split = deeplink.find(splitPoint);
    if (split == std::string_view::npos) return {};
    const std::string_view rest = deeplink.substr(split + 1);

    std::map<std::string, std::string> parameters;
    for (const std::string_view parameter : NonEmptyPieces(rest.substr(0, rest.find(splitPoint)), "&;")) {
        const std::vector<std::string_view> parts = NonEmptyPieces(parameter, "=");
        if (parts.empty()) {
            Log::Error("Invalid Deeplink parameter without a name");
            return {};
        }
        const std::string value = fmt::format("{}", fmt::join(parts.begin() + 1, parts.end(), "="));
        const auto [entry, isNew] = parameters.emplace(parts[0], value);
        if (!isNew) entry->second += "," + value;
    }
    return parameters;
}

namespace {
std::string s_startUrl;
}  // namespace

const std::string& DeepLinkHelper::StartUrl() { return s_startUrl; }
void DeepLinkHelper::SetStartUrl(std::string url) { s_startUrl = std::move(url); }

Event<const std::string&>& DeepLinkHelper::DeepLinkActivated() {
    static Event<const std::string&> event;
    return event;
}

void DeepLinkHelper::ReceiveHandedLinks(bool receive) {
    if (!Platform::IsRunning()) return;
    if (!receive) return Platform::Inbox().SetReceiver(nullptr);
    Platform::Inbox().SetReceiver(
        [](std::string link) { Tasks::Post([link = std::move(link)] { DeepLinkActivated()(link); }); });
}
