#include "aquarium/pieces/LeagueAquariumPiece.h"

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/sections/AquariumSection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Localisation.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LeagueAquariumPiece);
REGISTER_TYPE(MailboxAquariumPiece);
REGISTER_TYPE(AquariumTappable);

void LeagueAquariumPiece::Describe(Fields& fields) {
    fields("m_placements", m_placements);
    fields("m_rank", m_rank);
    fields("m_placement", m_placement);
    fields("m_xp", m_xp);
    fields("m_offlineMsg", m_offlineMsg);
    fields("m_bannerObj", m_bannerObj);
    fields("m_loading", m_loading);
    fields("m_promoMarker", m_promoMarker);
    fields("m_demoMarker", m_demoMarker);
    fields("m_banner", m_banner);
    fields("m_gsInfo", m_gsInfo);
    fields("m_promoColor", m_promoColor);
    fields("m_stayColor", m_stayColor);
    fields("m_demoColor", m_demoColor);
    fields("m_disabledColor", m_disabledColor);
}

void MailboxAquariumPiece::Describe(Fields& fields) { fields("m_bannerFlag", m_bannerFlag); }

void AquariumTappable::Describe(Fields& fields) { fields("m_tapFunction", m_tapFunction); }

void AquariumTappable::OnTap() {
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    if (home && m_tapFunction == TapFunction::LEAGUES) home->OnLeagueBannerTapped();
}

void LeagueAquariumPiece::Init() {
    if (m_isInitialised) return;
    m_isInitialised = true;
    m_section = GetComponent<AquariumSection>();
    SetupDiplayedRank(-1);
    SetBannerDisabled(true);
}

const char* LeagueAquariumPiece::TrophyFor(int rank) {
    return rank >= 0 && rank < static_cast<int>(LEAGUE_RANK_DECOS.size()) ? LEAGUE_RANK_DECOS[rank] : nullptr;
}

void LeagueAquariumPiece::SetupDiplayedRank(int rank) {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i) {
        const Ref<AquariumPlacement>& slot = m_placements[i];
        if (!slot) continue;
        if (i > rank || !TrophyFor(i)) {
            slot->ClearDecos();
            slot->Owner()->SetActive(false);
        } else {
            slot->Owner()->SetActive(true);
            if (!slot->GetDeco()) slot->InstantiateDecoNoItem(TrophyFor(i));
        }
    }
    m_displayedRank = rank;
}

Sequence LeagueAquariumPiece::ShowNewTrophies(int bestRank) {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i) {
        const Ref<AquariumPlacement> slot = m_placements[i];
        if (!slot) continue;
        if (i > bestRank || !TrophyFor(i)) {
            slot->Owner()->SetActive(false);
            continue;
        }
        if (slot->GetDeco() || i <= m_displayedRank) continue;
        slot->Owner()->SetActive(true);
        Sound::Play("decoLargePlace", 0.4f);
        Sound::Play("missionComplete", 0.4f);
        const Vec3 at = slot->Owner()->Position() + Vec3(0, 0.8f, 0);
        if (Game::Instance() && Game::Particles()) {
            Game::Particles()->Spawn("decoPlaceLarge", at);
            Game::Particles()->Spawn("pearlChoose", at);
        }
        slot->InstantiateDecoNoItem(TrophyFor(i));
        m_displayedRank = i;
        co_await Seconds(0.5f);
    }
}

void LeagueAquariumPiece::SetBannerDisabled(bool forceLoadingRing) {
    if (m_offlineMsg) m_offlineMsg->Owner()->SetActive(true);
    if (m_loading) m_loading->SetActive(false);
    if (m_gsInfo) m_gsInfo->Owner()->SetActive(false);
    if (forceLoadingRing) {
        if (m_offlineMsg) m_offlineMsg->Owner()->SetActive(false);
        if (m_loading) m_loading->SetActive(true);
    } else if (m_offlineMsg) {
        // PENDING: an app version the league refuses, a failed sign-in and a table still loading have their own
        // messages once the leagues exist.
        m_offlineMsg->SetText(GameOrvex::IsOnline() ? ExtensionsStringBuilder::ToTitleCase(Localisation::Translate("GAME/ERROR_LOGGING_IN_TITLE"))
                                                    : Localisation::Translate("GAME/LEAGUES_OFFLINE"));
    }
    if (m_banner) m_banner->SetColor(m_disabledColor);
    for (const Ref<WorldLabel>& label : {m_placement, m_xp, m_rank}) {
        if (label) label->SetText("");
    }
    if (m_promoMarker) m_promoMarker->SetActive(false);
    if (m_demoMarker) m_demoMarker->SetActive(false);
    if (m_bannerObj) {
        Tween::CancelAll(m_bannerObj);
        m_bannerObj->SetLocalPosition(BANNER_DISABLED_POS);
    }
}

bool LeagueAquariumPiece::IsInAquarium() const { return m_section && m_section->IsEnabled(); }
