/*
 * Plays one clip and reports when it is over. PlayVid starts the player, Update waits for its
 * first picture, fades the image in and later notices the end, and Release stops the player and
 * clears the image. The image's texture doubles as the mark that a picture has been shown.
 */
#include "game/ui/UIVideoDialog.h"

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/Game.h"
#include "ui/audio/MusicManager.h"

REGISTER_TYPE(UIVideoDialog);

void UIVideoDialog::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_player", m_player);
    fields.Required("m_image", m_image);
}

void UIVideoDialog::OnCreated() {
    m_image->SetEnabled(false);
    m_image->SetTexture(nullptr);
    m_player->Stop();
}

bool UIVideoDialog::PlayVid(const std::string& clipName) {
    m_player->SetClip(Resources::Load<VideoClip>(clipName));
    // m_finished keeps its earlier value here, so callers should go by the result.
    if (!m_player->Clip()) return false;
    m_player->Play();
    m_finished = false;
    return true;
}

void UIVideoDialog::Update() {
    // The empty texture lets the fade start only once per film. Release empties it again, so it
    // belongs between two films.
    if (m_player->IsPlaying() && m_player->GetTexture() && !m_image->Texture()) {
        m_image->SetTexture(m_player->GetTexture());
        m_image->SetEnabled(true);
        Tween::Alpha(m_image, 1, 0.5f).From(0.0f);
    }
    // A player still preparing its clip is not playing either; requiring a texture keeps that from
    // counting as the end.
    if (m_image->Texture().IsSet() && !m_player->IsPlaying()) m_finished = true;
}

void UIVideoDialog::Release() {
    m_player->Stop();
    m_image->SetTexture(nullptr);
    // Whoever plays a film with its sound mutes the music for it.
    if (const Ref<MusicManager> music = Game::Instance() ? Game::Music() : nullptr) music->SetMute(false);
}
