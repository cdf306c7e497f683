#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "game/ui/UiScreenLegacy.h"
#include "ui/OrvexUI.h"

class Image;
class Sprite;
class UIAdvertPowerup;
class UICardBase;
class UIConfetti;
class UIDecoCard;
class UIFishCard;
class UiLeagueProfile;
class UIMission;
class UINoAdvertPowerup;
class UIPowerupCard;
class UIZoneCard;

/// The colours of a league table's rows: the player's own, and two that alternate in each zone.
class LeagueColorsDefinition {
public:
    void Describe(Fields& fields);

    Color Player() const { return m_player; }
    Color ProA() const { return m_proA; }
    Color ProB() const { return m_proB; }
    Color StayA() const { return m_stayA; }
    Color StayB() const { return m_stayB; }
    Color DemA() const { return m_demA; }
    Color DemB() const { return m_demB; }

private:
    Color m_player, m_proA, m_proB, m_stayA, m_stayB, m_demA, m_demB;
};

/// The game's UI root, from the template "ui". It makes the screens, keeps those that several states share, and has
/// the sprites and effects that any screen may want.
class UI : public OrvexUI {
public:
    static constexpr char FLAG_DIR[] = "Flags/";
    static constexpr char DEFAULT[] = "XX";

    void Describe(Fields& fields) override;
    void Init() override;

    /// Makes a screen from its template, initialised and hidden.
    template <std::derived_from<UiScreenLegacy> T>
    Ref<T> InitScreen(Ref<T> screenTemplate) {
        const Ref<T> screen = Instantiate(screenTemplate);
        static_cast<UiScreenLegacy&>(*screen).Init();
        if (screen) screen->Owner()->SetAsFirstSibling();
        return screen;
    }
    /// Puts a canvas before the game camera, on the interface's sorting layer, scaled for the screen's shape.
    static void SetUpCanvas(Ref<Canvas> canvas);

    void Show() { Owner()->SetActive(true); }
    void Hide() { Owner()->SetActive(false); }
    void DoScreenFlash();
    void DoConfettiBurst(Vec3 worldPosition);

    /// "ST" or "GM"; nothing for any other code.
    Ref<Sprite> GetSpriteForCurrency(const std::string& code) const;
    /// The code may come from another player.
    Ref<Sprite> GetFlagSprite(const std::string& countryCode, bool useDefaultIfNotFound = true) const;

    bool ShowingHint() const { return m_showingHint; }
    void SetShowingHint(bool showing) { m_showingHint = showing; }

    Ref<Sprite> SpriteTick() const { return m_spriteTick; }
    Ref<SceneObject> NewItemSash() const { return m_newItemSash; }
    Ref<Canvas> ScreenSpaceCanvas() const { return m_screenSpaceCanvas; }
    Ref<SceneObject> UiCollectableTemplate() const { return m_uiCollectableTemplate; }
    const std::vector<Ref<Sprite>>& RankIcons() const { return m_rankIcons; }
    const LeagueColorsDefinition& LeagueColors() const { return m_leagueColors; }

    Ref<UIFishCard> ItemCardFish() const { return m_itemCardFish; }
    Ref<UIDecoCard> ItemCardDeco() const { return m_itemCardDeco; }
    Ref<UIPowerupCard> PowerupCard() const { return m_powerupCard; }
    Ref<UIZoneCard> ItemCardZone() const { return m_itemCardZone; }
    Ref<UIMission> Mission() const { return m_mission; }
    Ref<UIAdvertPowerup> AdvertPowerup() const { return m_advertPowerup; }
    Ref<UINoAdvertPowerup> NoAdvertPowerup() const { return m_noAdvertPowerup; }
    Ref<UiLeagueProfile> LeagueProfile() const { return m_leagueProfile; }

private:
    void CreateSharedScreens();
    /// Made from its template, initialised and turned off.
    template <class T>
    Ref<T> MakeCard(const char* name);

    Ref<Sprite> m_currencySoft;
    Ref<Sprite> m_currencyPremium;
    Ref<Sprite> m_spriteTick;
    Ref<SceneObject> m_newItemSash;
    Ref<Canvas> m_screenSpaceCanvas;
    Ref<Image> m_screenFlash;
    Ref<SceneObject> m_uiCollectableTemplate;
    Ref<SceneObject> m_leagueProfileTemplate;
    std::vector<Ref<Sprite>> m_rankIcons;
    LeagueColorsDefinition m_leagueColors;
    Ref<UIConfetti> m_confetti;

    Ref<UIFishCard> m_itemCardFish;
    Ref<UIDecoCard> m_itemCardDeco;
    Ref<UIPowerupCard> m_powerupCard;
    Ref<UIZoneCard> m_itemCardZone;
    Ref<UIMission> m_mission;
    Ref<UIAdvertPowerup> m_advertPowerup;
    Ref<UINoAdvertPowerup> m_noAdvertPowerup;
    Ref<UiLeagueProfile> m_leagueProfile;
    bool m_showingHint = false;
};
