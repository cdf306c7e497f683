/*
 * Builds the interface root and keeps what several screens share. Init works on the fields that
 * Describe names, so they have to be filled first; it prepares the root's canvas, makes the shared
 * cards and screens once, and leaves the flash image off. Afterwards the getters hand out those
 * same instances, while the flash and confetti methods restart effects that belong to this object.
 * The sprite lookups change no state and return null where they find nothing.
 */
#include "game/ui/UI.h"

#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "level/cards/UIPowerupCard.h"
#include "level/cards/UIZoneCard.h"

#include "level/ui/UIMission.h"
#include "level/ui/UINoAdvertPowerup.h"

#include "engine/assets/Resources.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "leagues/ui/UiLeagueProfile.h"
#include "services/adverts/UIAdvertPowerup.h"
#include "ui/audio/Sound.h"
#include "ui/effects/UIConfetti.h"

REGISTER_TYPE(UI);

void LeagueColorsDefinition::Describe(Fields& fields) {
    fields("m_player", m_player);
    fields("m_proA", m_proA);
    fields("m_proB", m_proB);
    fields("m_stayA", m_stayA);
    fields("m_stayB", m_stayB);
    fields("m_demA", m_demA);
    fields("m_demB", m_demB);
}

void UI::Describe(Fields& fields) {
    OrvexUI::Describe(fields);
    fields.Required("m_currencySoft", m_currencySoft);
    fields.Required("m_currencyPremium", m_currencyPremium);
    fields.Required("m_spriteTick", m_spriteTick);
    fields.Required("m_newItemSash", m_newItemSash);
    fields.Required("m_screenSpaceCanvas", m_screenSpaceCanvas);
    fields.Required("m_screenFlash", m_screenFlash);
    fields("m_uiCollectableTemplate", m_uiCollectableTemplate);
    // Optional: without this template CreateSharedScreens makes no league profile, and
    // LeagueProfile() stays null.
    fields("m_leagueProfileTemplate", m_leagueProfileTemplate);
    fields("m_rankIcons", m_rankIcons);
    fields("m_leagueColors", m_leagueColors);
    fields.Required("m_confetti", m_confetti);
}

void UI::Init() {
    OrvexUI::Init();
    SetUpCanvas(m_screenSpaceCanvas);
    // SetUpCanvas picks the sorting layer but no order within it, so the order is set here, after
    // that call.
    m_screenSpaceCanvas->SetSortingOrder(2);
    CreateSharedScreens();
    m_screenFlash->SetEnabled(false);
}

template <class T>
Ref<T> UI::MakeCard(const char* name) {
    const Ref<T> card = Instantiate(Resources::Require<T>(name));
    // The calls go through UICardBase, so a T that does not derive from it fails to compile.
    static_cast<UICardBase&>(*card).Init();
    static_cast<UICardBase&>(*card).TurnOff();
    return card;
}

void UI::CreateSharedScreens() {
    m_itemCardFish = MakeCard<UIFishCard>("fishCard");
    m_itemCardDeco = MakeCard<UIDecoCard>("decoCard");
    m_powerupCard = MakeCard<UIPowerupCard>("powerupCard");
    m_itemCardZone = MakeCard<UIZoneCard>("zoneCard");

    m_mission = InitScreen(Resources::Require<UIMission>("mission"));
    // UiScreenLegacy::Init has already switched the canvas off; its Hide also sets the HIDDEN
    // state, which Init does not.
    m_mission->Hide();

    m_advertPowerup = InitScreen(Resources::Require<UIAdvertPowerup>("advertPowerup"));
    m_advertPowerup->Hide();

    m_noAdvertPowerup = InitScreen(Resources::Require<UINoAdvertPowerup>("noAdvertPowerup"));
    m_noAdvertPowerup->Hide();

    if (m_leagueProfileTemplate) {
        // The template is a plain object, so the component is looked up on the instance; if it has
        // none, m_leagueProfile stays null and the set-up is skipped.
        m_leagueProfile = Instantiate(m_leagueProfileTemplate)->GetComponent<UiLeagueProfile>();
        if (m_leagueProfile) {
            m_leagueProfile->InitScreen();
            // InitScreen puts each new screen first among its siblings too, so the order ends up
            // the reverse of creation, with the profile ahead of the mission and advert screens.
            m_leagueProfile->Owner()->SetAsFirstSibling();
        }
    }
}

// Used for the root's canvas and, through UiScreenLegacy::Init, for the canvas of each screen. The
// camera given here is the one that UiScreenLegacy later reads back to turn world points into
// element positions, so GameOrvex must exist by then.
void UI::SetUpCanvas(Ref<Canvas> canvas) {
    canvas->SetWorldCamera(GameOrvex::InstanceOrvex()->GetUICamera());
    canvas->SetPlaneDistance(10);
    canvas->SetSortingLayerName(UiScreenLegacy::UI_LAYER);
    // The scaler is given no match value: it then fits the height on a screen wider than 9:16 and the width on any
    // other, and goes on choosing when the window is resized.
}

void UI::DoScreenFlash() {
    // A second flash may start while the first still fades. Without this the older tween would go
    // on pulling the alpha down, and its completion would switch the image off in the middle of
    // the new flash.
    Tween::CancelAll(m_screenFlash->Owner());
    m_screenFlash->SetEnabled(true);
    m_screenFlash->SetColor(Color::WHITE.WithAlpha(0.5f));
    // The ease drops fast and then lingers: 0.3 s in, a fifth of the way, the alpha is 0.5 ×
    // 0.8^5, about 0.16.
    Tween::Alpha(m_screenFlash, 0, 1.5f).Ease(EaseType::OUT_QUINT).OnComplete({this, [this] {
                                                                                   m_screenFlash->SetEnabled(false);
                                                                               }});
}

void UI::DoConfettiBurst(Vec3 worldPosition) {
    m_confetti->Owner()->SetPosition(worldPosition);
    m_confetti->Play();
    m_confetti->Owner()->SetAsLastSibling();
    Sound::Play("magicPop");
    Sound::Play("leagueFanfare0", 0.6f);
}

// The match is exact, so "st" or an empty code gives null, and callers have to allow for that.
Ref<Sprite> UI::GetSpriteForCurrency(const std::string& code) const {
    if (code == "ST") return m_currencySoft;
    if (code == "GM") return m_currencyPremium;
    return nullptr;
}

Ref<Sprite> UI::GetFlagSprite(const std::string& countryCode, bool useDefaultIfNotFound) const {
    // A code with a slash, a backslash or ".." could name a path outside FLAG_DIR, so it is not
    // looked up at all. "GB" loads "Flags/GB", while "../GB" counts as not found and gets
    // "Flags/XX" if the default is wanted.
    const bool isPlainName =
        countryCode.find_first_of("/\\") == std::string::npos && countryCode.find("..") == std::string::npos;
    const Ref<Sprite> flag = isPlainName ? Resources::Load<Sprite>(FLAG_DIR + countryCode) : nullptr;
    // An empty code does not fall back to the default flag, even with useDefaultIfNotFound set.
    if (flag || !useDefaultIfNotFound || countryCode.empty()) return flag;
    // Both names are char arrays, which cannot be added to each other, so one becomes a
    // std::string first.
    return Resources::Load<Sprite>(std::string(FLAG_DIR) + DEFAULT);
}
