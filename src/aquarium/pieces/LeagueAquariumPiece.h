#pragma once

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "world/fish/FishInterfaces.h"

class AquariumPlacement;
class LeagueSnapshot;
class LocalUser;
class UiLeagueIcon;
class AquariumSection;
class SpriteRenderer;
class WorldLabel;

/// The league section's banner with the player's weekly standing, and a row of trophies, one for every league rank the
/// player has ever reached. Trophies stand on the section's LEAGUE slots without an owned item; the saved layout keeps
/// only the highest rank on show.
class LeagueAquariumPiece : public Component {
public:
    static constexpr Vec3 BANNER_DISABLED_POS{0, 3.5f, 0};
    static constexpr Vec3 BANNER_SHOWING_POS{0, 6.1f, 0};

    void Describe(Fields& fields) override;

    void Init();
    /// Trophies up to `rank` stand, and the rest of the slots hide; -1 hides them all.
    void SetupDiplayedRank(int rank);
    /// Reveals the trophies above the displayed rank up to `bestRank`, one after another.
    Sequence ShowNewTrophies(int bestRank);
    void SetBannerDisabled(bool forceLoadingRing);
    /// The player's standing in the current table; the disabled banner without a table row of theirs.
    void SetUpBannerInfo(const LocalUser* user, const LeagueSnapshot* snapshot);
    bool IsInAquarium() const;
    int DisplayedRank() const { return m_displayedRank; }

private:
    static const char* TrophyFor(int rank);
    void SetupInfo(const LocalUser* user, const LeagueSnapshot* snapshot);

    std::vector<Ref<AquariumPlacement>> m_placements;
    Ref<WorldLabel> m_rank, m_placement, m_xp, m_offlineMsg;
    Ref<SceneObject> m_bannerObj, m_loading, m_promoMarker, m_demoMarker;
    Ref<SpriteRenderer> m_banner, m_gsInfo;
    Ref<UiLeagueIcon> m_leagueIcon;
    Color m_promoColor{0.4f, 0.9f, 0.5f, 1}, m_stayColor{0.45f, 0.6f, 1, 1}, m_demoColor{1, 0.45f, 0.6f, 1},
        m_disabledColor{0.45f, 0.42f, 0.6f, 1};

    bool m_isInitialised = false;
    Ref<AquariumSection> m_section;
    int m_displayedRank = -1;
};

/// The mailbox section's piece: it only holds the flag on Hermee's mailbox.
class MailboxAquariumPiece : public Component {
public:
    void Describe(Fields& fields) override;

private:
    Ref<SpriteRenderer> m_bannerFlag;
};

/// Something in the aquarium that a tap sends somewhere: the league banner opens the leagues.
class AquariumTappable : public Component, public IAquariumTappable {
public:
    enum class TapFunction { LEAGUES };

    void Describe(Fields& fields) override;
    TapFunction GetTapFunction() const { return m_tapFunction; }
    void OnTap();

private:
    TapFunction m_tapFunction = TapFunction::LEAGUES;
};
