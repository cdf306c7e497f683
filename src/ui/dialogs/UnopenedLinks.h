#pragma once

class UIDialogManager;

/// The links that the desktop found nothing to open with, told to the player.
namespace UnopenedLinks {

/// One dialog a link, saying that it cannot open here and where the page is; for a folder, where the folder is.
void Tell(UIDialogManager& dialogs);

}  // namespace UnopenedLinks
