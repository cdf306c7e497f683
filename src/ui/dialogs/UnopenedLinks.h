#pragma once

#include <string>
#include <string_view>

class UIDialogManager;

/// The links that the desktop found nothing to open with, told to the player.
namespace UnopenedLinks {

/// One dialog a link, saying that it cannot open here and where the page is; for a folder, where the folder is, or the
/// file in it that the player looks for.
void Tell(UIDialogManager& dialogs);

/// A page's address as the player reads it: the page itself, without the details it is handed after a "?" or a "#"
/// (such as the support page's record of the device), which stand as an ellipsis; an address still longer than a
/// dialog's line is cut short with one.
std::string ShownAddress(std::string_view link);

}  // namespace UnopenedLinks
