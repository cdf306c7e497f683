/*
 * Polls the pointer on each call and remembers between calls whether the current press has met a
 * dialog.
 */
#include "home/HomeTouch.h"

#include "engine/input/Input.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "ui/dialogs/UIDialogManager.h"

bool HomeTouch::operator()() {
    if (!Input::IsPointerHeld()) {
        m_dialogsPress = false;
        return false;
    }
    // A dialog that opens in mid-press claims that press too, and closing it does not give the
    // press back.
    if (Game::Ui() && Game::Ui()->DialogManager().IsDialogUp()) m_dialogsPress = true;
    return !m_dialogsPress;
}
