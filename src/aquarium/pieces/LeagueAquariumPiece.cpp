/*
 * Drives the league banner and the trophy row beside it. Init starts with no trophies and the
 * loading ring; after that, SetUpBannerInfo either fills the banner from the player's table row or
 * falls back to SetBannerDisabled, which picks the message that explains why there is no standing.
 * Trophies follow a separate path: SetupDiplayedRank sets the row at once, while ShowNewTrophies
 * adds to it over time. Both trophy methods record their progress in m_displayedRank. A tap on the
 * banner goes through AquariumTappable to the home state.
 */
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
#include "game/TermDefines.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UiLeagueIcon.h"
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
    fields("m_leagueIcon", m_leagueIcon);
}

void MailboxAquariumPiece::Describe(Fields& fields) { fields("m_bannerFlag", m_bannerFlag); }

void AquariumTappable::Describe(Fields& fields) { fields("m_tapFunction", m_tapFunction); }

void AquariumTappable::OnTap() {
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    if (home && m_tapFunction == TapFunction::LEAGUES) home->EnterLeaguesFromBanner();
}

void LeagueAquariumPiece::Init() {
    // A second call must do nothing, since running the rest again would clear the trophies and
    // drop the banner back to its loading state.
    if (m_isInitialised) return;
    m_isInitialised = true;
    m_section = GetComponent<AquariumSection>();
    SetupDiplayedRank(-1);
    SetBannerDisabled(true);
}

const char* LeagueAquariumPiece::TrophyFor(int rank) {
    const auto& decos = WeeklyLeagueGameDefines::LEAGUE_RANK_DECOS;
    // Gives null for a rank outside the table, which callers treat as a slot without a trophy. The
    // test for negative ranks has to come before the cast to size_t, where -1 would become a huge
    // index.
    return rank >= 0 && rank < static_cast<int>(decos.size()) ? decos[static_cast<size_t>(rank)] : nullptr;
}

void LeagueAquariumPiece::SetupDiplayedRank(int rank) {
    for (int i = 0; i < static_cast<int>(m_placements.size()); ++i) {
        const Ref<AquariumPlacement>& slot = m_placements[i];
        if (!slot) continue;
        // Slot index and league rank are the same number: rank 2 fills slots 0, 1 and 2 and
        // empties the rest. With -1 the first test holds for slot 0 onward, so the whole row is
        // cleared.
        if (i > rank || !TrophyFor(i)) {
            slot->ClearDecos();
            slot->Owner()->SetActive(false);
        } else {
            slot->Owner()->SetActive(true);
            // A trophy that already stands is kept, so repeating the call with the same rank does
            // not create duplicates.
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
        // With a displayed rank of 1 and a best rank of 3, slots 0 and 1 are passed over without a
        // wait, then 2 and 3 are revealed half a second apart.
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
        // Moves forward with each trophy instead of once at the end, so a later call carries on
        // after the last one revealed.
        m_displayedRank = i;
        co_await Seconds(0.5f);
    }
}

void LeagueAquariumPiece::SetBannerDisabled(bool forceLoadingRing) {
    // The message is switched on first because most branches below only change its text;
    // showLoading hides it again when the ring takes its place.
    if (m_offlineMsg) m_offlineMsg->Owner()->SetActive(true);
    if (m_loading) m_loading->SetActive(false);
    if (m_gsInfo) m_gsInfo->Owner()->SetActive(false);
    const LeagueManagerFeature* league = Game::Instance() ? Game::WeeklyLeague() : nullptr;
    const auto loginTitle = [] {
        return ExtensionsStringBuilder::ToTitleCase(Localisation::Translate("GAME/ERROR_LOGGING_IN_TITLE"));
    };
    const auto showLoading = [this] {
        if (m_offlineMsg) m_offlineMsg->Owner()->SetActive(false);
        if (m_loading) m_loading->SetActive(true);
    };
    // The ring shows either when asked or once signed in; the messages between take precedence over the latter.
    if (forceLoadingRing) {  // NOLINT(bugprone-branch-clone)
        showLoading();
    } else if (!GameOrvex::IsOnline()) {
        // Being offline is tested before the league's own state, so a lost connection is reported
        // even if the league feature also has an old version or a failed login to tell of.
        if (m_offlineMsg) m_offlineMsg->SetText(Localisation::Translate("GAME/LEAGUES_OFFLINE"));
    } else if (league && !league->HasCompatibleAppVersion()) {
        if (m_offlineMsg) m_offlineMsg->SetText(Localisation::Translate("GAME/LEAGUE_UPDATE_REQUIRED"));
    } else if (league && league->HadAuthFailure()) {
        if (m_gsInfo) m_gsInfo->Owner()->SetActive(true);
        if (m_offlineMsg) m_offlineMsg->SetText(loginTitle() + "\n\n");
    } else if (league && league->IsLoggedIn()) {
        showLoading();
    } else if (m_offlineMsg) {
        // Reached when the player is online but not signed in and no failure is known, and also
        // when there is no league feature at all.
        m_offlineMsg->SetText(loginTitle());
    }
    if (m_banner) m_banner->SetColor(m_disabledColor);
    for (const Ref<WorldLabel>& label : {m_placement, m_xp, m_rank}) {
        if (label) label->SetText("");
    }
    if (m_promoMarker) m_promoMarker->SetActive(false);
    if (m_demoMarker) m_demoMarker->SetActive(false);
    if (m_bannerObj) {
        // SetupInfo may still be sliding the banner up for a second. Without the cancel, that
        // tween would carry it away from the disabled position set on the next line.
        Tween::CancelAll(m_bannerObj);
        m_bannerObj->SetLocalPosition(BANNER_DISABLED_POS);
    }
}

void LeagueAquariumPiece::SetUpBannerInfo(const LocalUser* user, const LeagueSnapshot* snapshot) {
    if (!user && snapshot) return SetBannerDisabled(false);
    SetupInfo(user, snapshot);
}

void LeagueAquariumPiece::SetupInfo(const LocalUser* user, const LeagueSnapshot* snapshot) {
    if (m_promoMarker) m_promoMarker->SetActive(false);
    if (m_demoMarker) m_demoMarker->SetActive(false);
    if (m_offlineMsg) m_offlineMsg->Owner()->SetActive(false);
    if (m_gsInfo) m_gsInfo->Owner()->SetActive(false);
    // A null snapshot becomes a null row, so the check below covers both a missing table and a
    // table without the player.
    const LeagueStateRow* row = snapshot ? snapshot->GetLocalUserRow() : nullptr;
    // The offline message was hidden above; SetBannerDisabled turns it back on and chooses its
    // text, so this early return still leaves a complete banner.
    if (!user || !row) return SetBannerDisabled(false);
    if (m_leagueIcon) m_leagueIcon->UpdateSprite();
    if (m_rank) m_rank->SetText(TermDefines::GetLeagueName(user->Rank()));
    if (m_placement) {
        // Placings count from zero, so the leader's 0 is shown as 1. A row without a placing gets
        // an empty label.
        m_placement->SetText(row->HasPlacing() ? WeeklyLeagueGameDefines::HASH + std::to_string(row->Placing() + 1)
                                               : "");
    }
    if (m_loading) m_loading->SetActive(false);
    if (m_xp) m_xp->SetText(LeagueLooks::XP_SYMBOL + std::to_string(row->Xp()));
    // Negative means demotion, positive promotion and 0 staying put. Without the league feature
    // the status is 0, which gives the stay colour and hides both markers.
    const int status = Game::WeeklyLeague() ? Game::WeeklyLeague()->GetLocalUserPromotionStatus() : 0;
    if (m_banner) m_banner->SetColor(status < 0 ? m_demoColor : status > 0 ? m_promoColor : m_stayColor);
    if (m_demoMarker) m_demoMarker->SetActive(status < 0);
    if (m_promoMarker) m_promoMarker->SetActive(status > 0);
    // Skips the slide when the banner is already up, so refreshing the standing does not start a
    // needless one-second tween.
    if (m_bannerObj && glm::distance(m_bannerObj->LocalPosition(), BANNER_SHOWING_POS) > 0.0001f) {
        Tween::MoveLocal(m_bannerObj, BANNER_SHOWING_POS, 1).Ease(EaseType::IN_OUT_CUBIC);
    }
}

// False until Init has looked up the section.
bool LeagueAquariumPiece::IsInAquarium() const { return m_section && m_section->IsEnabled(); }
