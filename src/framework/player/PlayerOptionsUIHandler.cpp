/*
 * Connects a UI control to the player's options: the two common ids go to the sound and music
 * settings, and other ids to the custom option of that name.
 */
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"

REGISTER_TYPE(PlayerOptions::PlayerOptionsUIHandler);

int PlayerOptions::PlayerOptionsUIHandler::GetOptionState() const {
    const PlayerOptions& options = GameOrvex::PlayerOptions();
    if (m_optionBinding == CommonOptionDefines::SFX) return options.SoundEffects();
    if (m_optionBinding == CommonOptionDefines::MUSIC) return options.Music();
    return options.GetCustomOptionInt(m_optionBinding);
}

bool PlayerOptions::PlayerOptionsUIHandler::OnUIValueChanged(int value) {
    PlayerOptions& options = GameOrvex::PlayerOptions();
    // Read before any setter runs, since the result depends on comparing old with new.
    const int previous = GetOptionState();
    const bool enabled = value > 0;
    if (m_optionBinding == CommonOptionDefines::SFX) {
        GameOrvex::Toolkit().SetSFXEnabled(enabled);
        options.SetSoundEffects(enabled);
    } else if (m_optionBinding == CommonOptionDefines::MUSIC) {
        GameOrvex::Toolkit().SetMusicEnabled(enabled);
        options.SetMusic(enabled);
    } else {
        options.SetCustomOption(m_optionBinding, value);
        return value != previous;
    }
    // Played after the new setting has been applied. Custom options have returned by now.
    if (m_toggle) GameOrvex::Toolkit().PlaySoundCheck(*m_toggle);
    // Compared as on or off, so going from 1 to 5 is no change.
    return enabled != (previous > 0);
}
