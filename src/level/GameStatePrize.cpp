/*
 * Runs one play of the prize machine, in which the player fish climbs through the level's sections
 * until it hits a prize or rises past the prize line, and a result then stands until a press leads
 * home. PrepForEnter has to run before the first update, because it fetches the fish, starts the
 * level's session and stores the gravity that OnExit restores. While the substate is PLAYING,
 * UpdateState drives the level and camera, and contacts arrive through Collect, HitCollision and
 * HitBumper. Shells gather in the inventory's session and gems in a counter here, until
 * AwardPrizes banks both. ToFinished then shows the result, which reads what AwardPrizes stored.
 */
#include "level/GameStatePrize.h"

#include <stdexcept>

#include "aquarium/AquariumBackground.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/scene/Layers.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UIPrize.h"
#include "home/GameStateHome.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelEntPrize.h"
#include "level/entities/LevelEntPrizeBumper.h"
#include "level/prize/PrizeLevel.h"
#include "live/events/LiveEventPelluna.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidParams.h"

REGISTER_TYPE(GameStatePrize);

namespace {
SlowMoControlPelluna& SlowMo() { return Game::Instance()->SlowMoEffect(); }

/// The icon that the interface's texts show for a currency, or nothing for one without.
std::string CurrencyIcon(const std::string& code) {
    if (code == CurrencyCodes::SOFT) return "<sprite=0>";
    if (code == CurrencyCodes::PREMIUM) return "<sprite=1>";
    // ShowResult puts the amount after the icon, so a currency without one still shows its bare
    // number.
    return "";
}
}  // namespace

void GameStatePrize::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    // Required because Init instantiates the blueprint and uses the level without a null check.
    fields.Required("m_levelBlueprint", m_levelBlueprint);
}

void GameStatePrize::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_fishCollisionMask = Layers::ToMask(Layers::LayerIds::Pickup);
    // The level is made once and reused: PrepForEnter starts a session in it for each play, and
    // OnExit deactivates and releases it.
    m_level = Instantiate(m_levelBlueprint);
    m_level->Init();
    m_uiPrize = m_ui.As<UIPrize>();
    // The subscription is made once and holds outside a play too, so the handler checks the
    // substate itself.
    StringTable::OnSetLanguage += {this, &GameStatePrize::OnLanguageChanged};
}

bool GameStatePrize::IsEventMachineLive() const {
    const LiveEventPelluna* events = Game::LiveEvents();
    return events && events->IsEventActive();
}

void GameStatePrize::PrepForEnter(bool isEventVolcano) {
    m_isEventVolcano = isEventVolcano;
    m_player = Game::Player();
    // Read before the level's session starts, since the sections set a gravity of their own;
    // OnExit puts this value back.
    m_gravityOutside = Physics::Gravity();
    m_level->InitSession(m_player ? m_player->Position().x : 0, isEventVolcano);
    Game::Instance()->StartSequence(DelayedMusic());
    if (m_player) m_player->InitSessionPrize();
    Game::Camera()->EnableWalls(true);
    // Comes after InitSession, so that the column is taken from a section of this session.
    StandWallsByTheMachine();
}

void GameStatePrize::StandWallsByTheMachine() {
    const PrizeLevelSection* section = m_level ? m_level->CurrentSection() : nullptr;
    // Without a section or its object the walls keep the column they had.
    if (section && section->m_gameObject) Game::Camera()->SetWallsColumn(section->m_gameObject->Position().x);
}

Sequence GameStatePrize::DelayedMusic() {
    co_await Seconds(0.4f);
    StartMusic();
}

void GameStatePrize::StartMusic() {
    if (const Ref<MusicManager> music = Game::Music()) music->PlayMusic("songPrizeMachine", false, 0);
}

void GameStatePrize::ApplySectionWater(float seconds) {
    // A section without water of its own keeps the water it has.
    const FluidParams* params = m_level ? m_level->GetCurrentFluidParams() : nullptr;
    const Ref<::Fluid> fluid = Game::Fluid();
    if (!fluid) return;
    // These two settings hold for a section without water of its own as well, so they come before
    // the check of params.
    fluid->SetLetterbox(true);
    fluid->SetStirrersStayInTheClimb(true);
    if (params)
        fluid->SetFluidParams(*params, seconds,
                              m_waterInFishColours ? FluidParams::PlayerColourOverride::PRIZE_MACHINE
                                                   : FluidParams::PlayerColourOverride::NORMAL_GAME,
                              false);
}

void GameStatePrize::OnEnter() {
    GameStateBase::OnEnter();
    m_itemsWon.Clear();
    m_sessionTime = 0;
    // With zero here, the first prize hit counts as soon as the clock has passed PRIZE_HIT_LOCK.
    m_lastPrizeHitTime = 0;
    m_sessionGems = 0;
    // Clearing m_awardedPrizes is what lets AwardPrizes pay again, as it pays once for each entry.
    m_awardedPrizes = m_enteredBonusWormhole = m_hasHitFinalPegs = m_hasHitSlowDown = false;
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        // The tank's water that came up with the view stands in the machine now, and goes on above itself as the
        // climb goes on.
        const bool sideways = Game::Camera()->GetAspect() > 1.0f;
        fluid->HoldWaterInView(false, PRIZE_HELD_WATER_REACH,
                               sideways ? PRIZE_HELD_WATER_THIN_SIDEWAYS : PRIZE_HELD_WATER_THIN_UPRIGHT);
        // Has to be set before ApplySectionWater, which picks the colour override from it. The
        // value is kept, so an event that ends during the play does not change the colours
        // halfway.
        m_waterInFishColours = IsEventMachineLive();
        ApplySectionWater(1.0f);
    }
    if (m_ui) m_ui->Hide();
    m_substate = SubState::PLAYING;
}

void GameStatePrize::OnExit() {
    GameStateBase::OnExit();
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->GetInk().SetFishInk(nullptr);
    m_level->SetActive(false);
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        fluid->ClearInk();
        fluid->ClearVelocity();
    }
    Game::Entities()->DespawnAll();
    m_level->Release();
    Game::Camera()->ResetCameraDamp();
    if (m_ui) m_ui->Hide();
    // Undoes the half speed that UpdateState sets near the prizes, which would otherwise last into
    // the next state.
    SlowMo().ResetTimeScale();
    if (m_ambientSound) m_ambientSound.Stop();
    m_ambientSound = {};
    // Pairs with the call in PrepForEnter that switched the walls on.
    Game::Camera()->EnableWalls(false);
    // The sections pull upward; the home's water falls again.
    Physics::SetGravity(m_gravityOutside);
    if (const Ref<::AquariumBackground> background = Game::AquariumBackground()) Tween::CancelAll(background->Owner());
    // The event keeps the machine's triggers that this run popped.
    if (LiveEventPelluna* events = Game::LiveEvents()) events->SaveState();
}

void GameStatePrize::UpdateState() {
    GameStateBase::UpdateState();
    if (m_substate == SubState::FINISHED) {
        // The back key goes home as a tap does, as it does from the results.
        if (Input::WasPointerPressed() || Input::WasKeyPressed(Key::BACK)) ReturnToHome();
        return;
    }
    // In any substate other than PLAYING and FINISHED, the level, the camera target and the prize
    // line are left alone.
    if (m_substate != SubState::PLAYING) return;
    m_level->UpdateLevel();
    const Ref<GameCamera> camera = Game::Camera();
    if (m_player && m_player->Owner()->ActiveInHierarchy()) {
        const float y = m_player->Position().y;
        const float prizeLine = m_level->GetPrizePosY();
        const bool hasPrizes = m_level->HasPrizePlacements();
        CameraTarget* prizeTarget = &m_level->m_cameraTarget;
        // The fish has left the section once it is more than 1.5 above the line: with the line at
        // 40, a fish at 41.6 goes into the exit wormhole and one at 41.4 does not. A section
        // without prizes ends the same way, but without the failure sound.
        if (y > prizeLine + 1.5f) {
            if (hasPrizes) Sound::Play("prizeFail");
            Game::Instance()->StartSequence(SequenceEnterWormhole(m_level->GetExitWormhole(), false,
                                                                  m_level->ShouldWormholeDoFinalExit(), nullptr));
        } else if (hasPrizes) {
            // Either a final peg has been hit or the fish is within the drama distance below the
            // line. With the line at 40 and a distance of 6, that begins just above 34.
            const bool atFinalPegs = m_hasHitFinalPegs || prizeLine < y + m_level->GetPrizeDramaDistance();
            if (atFinalPegs && !m_hasHitSlowDown) {
                camera->SetTarget(prizeTarget, 0, 0, true);
                Sound::Play("prizecanoSlowDownBoom");
                if (const Ref<MusicManager> music = Game::Music()) music->StopMusic();
                SlowMo().SetTimeScale(0.5f);
                // Keeps the boom, the music stop and the slowdown to a single time, although the
                // condition stays true on later frames. OnEnter clears it.
                m_hasHitSlowDown = true;
            } else if (!atFinalPegs && camera->Target().Get() != prizeTarget &&
                       camera->Position().y >= prizeTarget->Position().y - 1) {
                // Before the final pegs, the camera settles on the prizes once it has risen to
                // within 1 below their target, so from 39 for a target at 40. The check of the
                // current target avoids setting it again each frame.
                camera->SetTarget(prizeTarget, 0, 0, true);
            }
        }
    }
    if (camera->Position().y > 60) {
        if (const Ref<::AquariumBackground> background = Game::AquariumBackground()) background->Hide();
    }
}

void GameStatePrize::Collect(LevelEntPickup& pickup, int amount) {
    switch (pickup.Type()) {
        // Gems are only counted here and reach the inventory in AwardPrizes, while coins go
        // straight into its session currency.
        case TemplatePickup::PickupType::PREMIUM: m_sessionGems += amount; break;
        case TemplatePickup::PickupType::COIN: Game::Inventory()->AddSessionCurrency(amount); break;
        default: break;
    }
}

GameStatePrize::HitResult GameStatePrize::HitCollision(Fish& /*fish*/, LevelEntBase* other) {
    // An entity that has already despawned can still be reported by a contact, and must not be
    // collected or won.
    if (!EntityExtensions::NotNullOrDespawned(other)) return HitResult::NONE;
    if (const auto* pickup = dynamic_cast<LevelEntPickup*>(other)) {
        return pickup->Type() == TemplatePickup::PickupType::DEFLECTOR ? HitResult::DEFLECT : HitResult::COLLECT;
    }
    if (auto* prize = dynamic_cast<LevelEntPrize*>(other)) {
        const float now = Time::Now();
        if (now - m_lastPrizeHitTime > PRIZE_HIT_LOCK) Game::Instance()->StartSequence(SequenceWinPrize(prize, true));
        // Refreshed by refused hits too, so a run of close contacts starts one win. Were the lock
        // 1 second, hits at 5.0, 5.6 and 6.2 would start only the first, since each gap is 0.6.
        m_lastPrizeHitTime = now;
    }
    return HitResult::NONE;
}

void GameStatePrize::HitBumper(LevelEntPrizeBumper& bumper) {
    using Reward = TemplatePrizeBumper::BumperReward;
    const int amount = bumper.Template()->RewardAmount();
    switch (bumper.Template()->RewardType()) {
        case Reward::SOFT_CURRENCY: Game::Inventory()->AddSessionCurrency(amount); break;
        case Reward::PREMIUM_CURRENCY: m_sessionGems += amount; break;
        case Reward::WARP_ZONE: TriggerBonusSection(&bumper); break;
        case Reward::FINAL_PEG:
            Game::Inventory()->AddSessionCurrency(amount);
            // Makes UpdateState begin the slowdown in a section with prizes, however far the fish
            // still is from the line.
            m_hasHitFinalPegs = true;
            break;
        default: break;
    }
}

void GameStatePrize::TriggerBonusSection(LevelEntPrizeBumper* /*levelEntPrizeBumper*/) {
    const Ref<Wormhole> start = m_level->GetWormholeStart();
    // Without a start wormhole nothing happens, and the analytics do not report a bonus entry.
    if (!start) return;
    m_enteredBonusWormhole = true;
    Game::Instance()->StartSequence(SequenceEnterWormhole(start, true, false, nullptr));
}

void GameStatePrize::AwardPrizes() {
    if (m_awardedPrizes) return;
    InventoryPelluna& inventory = *Game::Inventory();
    // Read before ApplySessionCurrencies banks the session, because the home's rewards, the
    // analytics and the result all need this amount.
    const int shells = inventory.SessionCoins();
    if (const Ref<GameStateHome> home = m_parent->StateHome()) {
        if (shells > 0) home->AddSessionReward(AwardRecord("ST", shells, AwardType::CURRENCY));
        if (m_sessionGems > 0) home->AddSessionReward(AwardRecord("GM", m_sessionGems, AwardType::CURRENCY));
        for (int i = 0; i < m_itemsWon.GetNumRewards(); ++i) home->AddSessionReward(m_itemsWon.GetByIndex(i));
    }
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostPrizecanoResult(
            *analytics, shells, static_cast<int>(m_sessionTime), m_itemsWon.HasAwards(),
            Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL), m_enteredBonusWormhole);
    }
    m_shellsWon = shells;
    inventory.PremiumWon(m_sessionGems);
    // The play has ended: its charge is no longer given back, in the write that banks what it paid.
    inventory.ClearPaidPlay();
    if (LiveEventPelluna* events = Game::LiveEvents()) {
        events->ClearPaidPlay();
        events->SaveState();
    }
    inventory.ApplySessionCurrencies();
    Game::Offers()->Save();
    Game::Stats().AdjustStat("pachinkoSessions", 1, true);
    m_awardedPrizes = true;
    ++m_numPlays;
}

void GameStatePrize::ToFinished() {
    if (const Ref<MusicManager> music = Game::Music()) music->StopMusic();
    // The fish may already have despawned in the sequence that ended the play.
    if (EntityExtensions::NotNullOrDespawned(m_player.Get())) m_player->Despawn();
    Game::Instance()->SetPlayer(nullptr);
    // From here UpdateState returns before it touches the fish, and a press goes home.
    m_substate = SubState::FINISHED;
    ShowResult();
    if (m_ui) m_ui->Show();
}

void GameStatePrize::ShowResult() {
    if (!m_uiPrize) return;
    // Before home comes back, the player learns what the shells bought: the prizes by name, or that the fish rose
    // past them all, and what it picked up on the way.
    std::string prizes;
    // The card of the first prize stands over its name, as the level showed it: the player sees what was won as
    // they are told.
    Ref<Sprite> picture;
    // Joins the prizes into one line: 50 shells and three of an item named Bubble give the shell
    // icon with 50, a plus sign, then Bubble ×3. The picture comes from the first award that
    // yields one.
    for (int i = 0; i < m_itemsWon.GetNumRewards(); ++i) {
        const AwardRecord& award = m_itemsWon.GetByIndex(i);
        std::string name;
        if (award.awardType == AwardType::CURRENCY) {
            name = CurrencyIcon(award.identifier) + std::to_string(award.amount);
            if (!picture) picture = Resources::Load<Sprite>("Cards/" + award.identifier);
        } else if (const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(award.identifier)) {
            name = StringTable::Localise(item->DisplayName);
            if (!picture) picture = ItemExtensions::GetCardSprite(item);
            // Powerups and small decorations come several at a time.
            if (award.amount > 1) name += " \u00d7" + std::to_string(award.amount);
        }
        // An award whose identifier is not in the catalogue has no name, and is skipped so that no
        // stray plus sign appears.
        if (name.empty()) continue;
        prizes += (prizes.empty() ? "" : " + ") + name;
    }
    // An empty list counts as a miss, and the pickups are still shown beside that sentence.
    const std::string won = prizes.empty() ? StringTable::Localise(TermDefines::PRIZE_RESULT_MISSED)
                                           : StringTable::LocaliseWithInsertions(TermDefines::PRIZE_RESULT_WON, prizes);
    std::string pickedUp;
    // For 120 shells and 3 gems this builds +120 and +3, each followed by its icon and set apart
    // by spaces. A zero amount is left out, and the string stays empty when both are zero.
    if (m_shellsWon > 0) pickedUp = "+" + std::to_string(m_shellsWon) + CurrencyIcon(CurrencyCodes::SOFT);
    if (m_sessionGems > 0) {
        pickedUp +=
            (pickedUp.empty() ? "+" : "   +") + std::to_string(m_sessionGems) + CurrencyIcon(CurrencyCodes::PREMIUM);
    }
    m_uiPrize->SetResult(won, pickedUp, picture);
}

void GameStatePrize::OnLanguageChanged(const std::string& /*code*/) {
    // The result is composed of the prizes' names as well as a sentence, so it is written anew in the new language.
    if (m_substate == SubState::FINISHED) ShowResult();
}

void GameStatePrize::ReturnToHome() { SwitchState(GameStateHome::ID); }

// A play ends through ToFinished, which despawns the fish itself, so a death passed to this state
// breaks its rules and throws.
void GameStatePrize::OnPlayerDie(Fish& /*character*/) { throw std::logic_error("Shouldnt happen"); }
