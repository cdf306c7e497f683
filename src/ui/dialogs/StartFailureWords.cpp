#include "ui/dialogs/StartFailureWords.h"

#include "engine/text/Localisation.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "platform/device/Device.h"

namespace {

// For a game whose texts are out of reach: these match the English table.
constexpr const char* TITLE = "Pelluna cannot start";
constexpr const char* BODY = "{0}.\n\nNothing of your save was changed.";

/// The system's message box does not wrap its text, and a failure that names a long path would run off the screen.
constexpr size_t COLUMNS = 64;

bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

/// Breaks each line at its last space within `COLUMNS` characters, or mid-word where a word alone is longer.
std::string Wrapped(const std::string& text) {
    std::string out;
    size_t characters = 0;
    size_t lastSpace = std::string::npos;
    for (const char byte : text) {
        if (byte == '\n') {
            out += byte;
            characters = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (StartsCharacter(byte) && characters == COLUMNS) {
            characters = 0;
            if (lastSpace != std::string::npos) {
                out[lastSpace] = '\n';
                for (size_t j = lastSpace + 1; j < out.size(); ++j) characters += StartsCharacter(out[j]);
            } else {
                out += '\n';
            }
            lastSpace = std::string::npos;
        }
        if (byte == ' ') lastSpace = out.size();
        out += byte;
        characters += StartsCharacter(byte);
    }
    return out;
}

}  // namespace

StartFailureWords StartFailureWords::For(const std::string& why, const DeviceInfo& device) {
    if (!Localisation::SetLanguageCode(device.language + "_" + device.region)) {
        Localisation::SetLanguageCode(Localisation::FALLBACK_LANGUAGE);
    }
    const std::string body = Localisation::Find("START/FAILED_BODY").value_or(BODY);
    return {.title = Localisation::Find("START/FAILED_TITLE").value_or(TITLE),
            .body = Wrapped(ExtensionsStringBuilder::SafeFormat(body, why))};
}
