#include "ui/dialogs/UnopenedLinks.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"

namespace {

/// About the most of an address that a dialog's line holds in letters that can still be read.
constexpr size_t SHOWN_ADDRESS_LENGTH = 48;
constexpr std::string_view ELLIPSIS = "\u2026";

/// The first bytes of a longer text, no more than `length`, ending on a whole character.
std::string_view Head(std::string_view text, size_t length) {
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    return text.substr(0, length);
}

/// A path as a dialog shows it whole: free to break over lines after each of its folders, as it has no spaces.
std::string BreakableAtFolders(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        shown += c;
        if (c == '/') shown += "\u200B";
    }
    return shown;
}

}  // namespace

void UnopenedLinks::Tell(UIDialogManager& dialogs) {
    std::vector<std::string> told;
    for (const std::string& link : Platform::Links().TakeUnopened()) {
        if (std::ranges::find(told, link) != told.end()) continue;
        told.push_back(link);
        // A folder, such as the one a shared picture is saved in, is no page: the player is told where to find it, and
        // when something was just saved there to be handed on, which file that is.
        const bool folder = LinkOpener::IsFolder(link);
        std::error_code ignored;
        const bool file = folder && std::filesystem::is_regular_file(link, ignored);
        const char* body = file     ? "GAME/SHARED_UNOPENED_BODY"
                           : folder ? "GAME/FOLDER_UNOPENED_BODY"
                                    : "GAME/LINK_UNOPENED_BODY";
        dialogs.ShowDialogOk(
            folder ? "GAME/FOLDER_UNOPENED_TITLE" : "GAME/LINK_UNOPENED_TITLE",
            StringTable::LocaliseWithInsertions(
                body, folder ? BreakableAtFolders(RichText::Escape(link)) : RichText::Escape(ShownAddress(link))),
            {}, LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
    }
}

std::string UnopenedLinks::ShownAddress(std::string_view link) {
    const size_t details = link.find_first_of("?#");
    std::string_view shown = link.substr(0, details == std::string_view::npos ? details : details + 1);
    const bool tooLong = shown.size() > SHOWN_ADDRESS_LENGTH;
    if (tooLong) shown = Head(shown, SHOWN_ADDRESS_LENGTH - 1);
    if (!tooLong && details == std::string_view::npos) return std::string(shown);
    return std::string(shown).append(ELLIPSIS);
}
