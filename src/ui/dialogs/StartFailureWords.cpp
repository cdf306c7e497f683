#include "ui/dialogs/StartFailureWords.h"

#include "engine/text/Localisation.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "platform/device/Device.h"

namespace {

// For a game whose texts are out of reach: these match the English table.
constexpr const char* TITLE = "Pelluna cannot start";
constexpr const char* BODY = "{0}.\n\nNothing of your save was changed.";

}  // namespace

StartFailureWords StartFailureWords::For(const std::string& why, const DeviceInfo& device) {
    if (!Localisation::SetLanguageCode(device.language + "_" + device.region)) {
        Localisation::SetLanguageCode(Localisation::FALLBACK_LANGUAGE);
    }
    const std::string body = Localisation::Find("START/FAILED_BODY").value_or(BODY);
    return {.title = Localisation::Find("START/FAILED_TITLE").value_or(TITLE),
            .body = ExtensionsStringBuilder::SafeFormat(body, why)};
}
