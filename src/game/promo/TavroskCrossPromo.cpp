/*
 * Plays a film in step with the panel's enabled state, hushing the game's music meanwhile.
 * Creation leaves the player stopped and the picture hidden, enabling starts playback, and Update
 * copies the player's texture to the picture each frame. Closing or disabling undoes the mute and
 * stops the film.
 */
#include "game/promo/TavroskCrossPromo.h"

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/core/Utf.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoPlayer.h"
#include "framework/device/NativeUtils.h"
#include "game/promo/PromoMusic.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(TavroskCrossPromo);

void TavroskCrossPromo::Describe(Fields& fields) {
    fields.Required("m_tavroskVideoPlayer", m_tavroskVideoPlayer);
    fields.Required("m_tavroskPromoTexture", m_tavroskPromoTexture);
    fields("m_logoSubtitle", m_logoSubtitle);
    fields("m_storeLink", m_storeLink);
    fields.Callable("OnClose", this, &TavroskCrossPromo::OnClose);
    fields.Callable("OnClickedTitle", this, &TavroskCrossPromo::OnClickedTitle);
}

void TavroskCrossPromo::OnCreated() {
    m_tavroskPromoTexture->SetEnabled(false);
    m_tavroskVideoPlayer->Stop();
    // Read once at creation, so a later change of the music setting does not reach the film from
    // here.
    m_tavroskVideoPlayer->SetSoundEnabled(PromoMusic::IsMusicEnabled());
    ApplyLanguage(StringTable::GetLanguageCode());
}

void TavroskCrossPromo::OnStart() { StringTable::OnSetLanguage += {this, &TavroskCrossPromo::ApplyLanguage}; }

void TavroskCrossPromo::ApplyLanguage(const std::string& code) {
    if (!m_logoSubtitle) return;
    // Codes are compared in lower case: "zh-CN" becomes "zh-cn" and picks chineseSSubtitle, while
    // "en" matches nothing and hides the subtitle.
    const std::string language = Utf::ToLower(code);
    const char* sprite = language == "ja"      ? "UIImages/japaneseSubtitle"
                         : language == "zh-cn" ? "UIImages/chineseSSubtitle"
                         : language == "zh-tw" ? "UIImages/chineseTSubtitle"
                                               : nullptr;
    const Ref<Sprite> subtitle = sprite ? Resources::Load<Sprite>(sprite) : nullptr;
    // Set on every change of language, so a subtitle hidden for one language comes back for the
    // next. A sprite that fails to load hides it too.
    m_logoSubtitle->Owner()->SetActive(static_cast<bool>(subtitle));
    if (!subtitle) return;
    m_logoSubtitle->SetSprite(subtitle);
    m_logoSubtitle->SetNativeSize();
}

void TavroskCrossPromo::OnEnabled() {
    PromoMusic::Mute(true);
    m_tavroskVideoPlayer->Play();
}

void TavroskCrossPromo::Update() {
    // The picture goes dark again as soon as playback stops, so no old frame stays up.
    const bool showing = m_tavroskVideoPlayer->IsPrepared() && m_tavroskVideoPlayer->IsPlaying();
    m_tavroskPromoTexture->SetEnabled(showing);
    if (showing) m_tavroskPromoTexture->SetTexture(m_tavroskVideoPlayer->GetTexture());
}

void TavroskCrossPromo::OnClickedTitle() {
    if (!m_storeLink.empty()) NativeUtils::OpenUrl(m_storeLink);
}

void TavroskCrossPromo::OnClose() {
    PromoMusic::Mute(false);
    m_tavroskVideoPlayer->Stop();
}

// Restores the music even when the panel goes away without its close button. OnClose can then run
// twice for one showing and must bear repeating.
void TavroskCrossPromo::OnDisabled() { OnClose(); }
