/*
 * Runs a film while its component is enabled, with the game's music muted from OnEnabled until
 * OnClose. Disabling goes through OnClose as well, so the music comes back however the panel ends,
 * and OnClose may run twice in a row.
 */
#include "game/promo/ZarnMoviePlayer.h"

#include "engine/canvas/graphics/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/promo/PromoMusic.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(ZarnMoviePlayer);

void ZarnMoviePlayer::Describe(Fields& fields) {
    fields.Required("m_videoPlayer", m_videoPlayer);
    fields.Required("m_movieDisplayTexture", m_movieDisplayTexture);
    fields.Callable("OnClose", this, &ZarnMoviePlayer::OnClose);
}

void ZarnMoviePlayer::OnCreated() {
    m_movieDisplayTexture->SetEnabled(false);
    m_movieDisplayTexture->SetTexture(nullptr);
    m_videoPlayer->Stop();
    m_videoPlayer->SetSoundEnabled(PromoMusic::IsMusicEnabled());
}

void ZarnMoviePlayer::OnStart() { StringTable::OnSetLanguage += {this, &ZarnMoviePlayer::OnLanguageChanged}; }

void ZarnMoviePlayer::OnLanguageChanged(const std::string&) {}

void ZarnMoviePlayer::OnEnabled() {
    PromoMusic::Mute(true);
    m_videoPlayer->Play();
}

void ZarnMoviePlayer::Update() {
    // The picture is first enabled once the film is playing. When playback stops, this returns
    // early and leaves the picture enabled with its last texture.
    if (!m_videoPlayer->IsPlaying()) return;
    m_movieDisplayTexture->SetEnabled(true);
    m_movieDisplayTexture->SetColor(Color::WHITE);
    m_movieDisplayTexture->SetTexture(m_videoPlayer->GetTexture());
}

void ZarnMoviePlayer::OnClose() {
    PromoMusic::Mute(false);
    m_videoPlayer->Stop();
}

void ZarnMoviePlayer::OnDisabled() { OnClose(); }
