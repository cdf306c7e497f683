/*
 * Reaches the music manager through the game, and does nothing or answers false while either of
 * them is absent.
 */
#include "game/promo/PromoMusic.h"

#include "game/Game.h"
#include "ui/audio/MusicManager.h"

namespace PromoMusic {

void Mute(bool mute) {
    if (!Game::Instance()) return;
    if (const Ref<MusicManager> music = Game::Music()) music->SetMute(mute);
}

bool IsMusicEnabled() {
    if (!Game::Instance()) return false;
    const Ref<MusicManager> music = Game::Music();
    return music && music->MusicEnabled();
}

}  // namespace PromoMusic
