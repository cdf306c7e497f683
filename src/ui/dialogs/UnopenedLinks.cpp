#include "ui/dialogs/UnopenedLinks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"

void UnopenedLinks::Tell(UIDialogManager& dialogs) {
    std::vector<std::string> told;
    for (const std::string& link : Platform::Links().TakeUnopened()) {
        if (std::ranges::find(told, link) != told.end()) continue;
        told.push_back(link);
        // A folder, such as the one a shared picture is saved in, is no page: the player is told where to find it.
        const bool folder = LinkOpener::IsFolder(link);
        dialogs.ShowDialogOk(
            folder ? "GAME/FOLDER_UNOPENED_TITLE" : "GAME/LINK_UNOPENED_TITLE",
            StringTable::LocaliseWithInsertions(folder ? "GAME/FOLDER_UNOPENED_BODY" : "GAME/LINK_UNOPENED_BODY",
                                                RichText::Escape(link)),
            {}, LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
    }
}
