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
        dialogs.ShowDialogOk("GAME/LINK_UNOPENED_TITLE",
                             StringTable::LocaliseWithInsertions("GAME/LINK_UNOPENED_BODY", RichText::Escape(link)), {},
                             LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
    }
}
