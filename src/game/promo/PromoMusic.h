#pragma once

/// The promotion panels hush the game's music while their films play.
namespace PromoMusic {

void Mute(bool mute);
bool IsMusicEnabled();

}  // namespace PromoMusic
