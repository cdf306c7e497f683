// The home's entry after a run: the wormhole opens, the rewards come out one at a time, the played fish pops out, and
// the finishing step hands control back to the player.
#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/visitors/Monkey.h"
#include "aquarium/visitors/Nimbrel.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/flow/GameFlowTesting.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {
using Scatter = GameStateHome::FishMovementControl::FishScatterType;
}  // namespace

Vec2 GameStateHome::WormholePos() const { return m_aquarium->GetWormholePos(); }

Sequence GameStateHome::SequenceEntry(bool spawnSelectedFish) {
    // The consent questions come before anything of the home.
    const SequenceHandle consent = Game::Instance()->StartSequence(GameOrvex::CoHandleConsent());
    co_await While([consent] { return consent.IsRunning(); });

    m_state.SetIsInTransition(true);
    if (m_uiHome) {
        m_uiHome->DisableOptionsButton();
        m_uiHome->DisableLowerPanelInput();
    }
    SetCameraEntryTarget(false);
    m_lastFishAwarded = nullptr;
    const Ref<GameCamera> camera = Game::Camera();
    camera->SetScrollLockHorizontal(NormalCameraHeight());
    camera->SetTarget(m_cameraTarget.get(), CAMERA_OFFSET_NORMAL, 0, false);

    if (m_state.StatePrev() != HomeState::LOST_FOCUS) {
        if (const Ref<EntityParticle> flash =
                Game::Particles()->Spawn("screenFlashBlack", Vec3(camera->Position(), 0.0f))) {
            flash->Owner()->SetParent(camera->Owner());
        }
        Sound::Play("pearlWhoosh", 1.0f);
    }
    co_await Seconds(0.7f);

    m_aquarium->ShowAquariumWormhole(camera->Position().x);
    m_fishControl->ScatterAll(camera->Position().x, Scatter::HORIZONTAL);
    if (HasRewards()) co_await HasAwardsSequence();
    co_await Seconds(0.5f);

    if (const Ref<MissionManager> missions = Game::Missions()) {
        if (missions->IsCompletedMission()) {
            co_await missions->SequenceAwardCompletedMission(WormholePos());
        } else if (missions->IsMissionProgress()) {
            co_await missions->SequenceShowMissionProgress(WormholePos());
        }
    }

    if (spawnSelectedFish) {
        const Vec2 wormhole = WormholePos();
        if (const Ref<Fish> fish = m_fishControl->GetSelectedFish(wormhole, false)) {
            fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            fish->SetMoveTarget(fish->Position() + Vec2(2.5f, -2.0f), Fish::MovementType::CONTROLLED);
            if (fish->Scaler()) fish->Scaler()->SetLocalScale(0.2f);
            fish->SetScaleMultiplier(0.2f);
            fish->TweenScale(fish->Template()->AquariumScale(), 0.3f, EaseType::LINEAR);
            m_aquarium->PopFromWormhole();
        }
    }
    m_aquarium->HideWormhole();
    co_await Seconds(0.5f);

    SetAquriumFluid(m_currentSkin, 3.0f);
    camera->SetScrollLockHorizontal(NormalCameraHeight());
    co_await camera->WaitForMoveToTarget();
    // At the tank the water stands in the world again.
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->HoldWaterInView(false);

    if (Game::Onboarding().HasTriggered(OnboardingTriggers::SHELLS)) {
        const bool expanding = Game::Inventory()->NeedsAquariumUpgrade(m_aquarium->GetExpansionLevel());
        if (m_lastFishAwarded && m_uiHome) co_await m_uiHome->ShowAquariumExpand();
        if (expanding) co_await SequenceAquariumExpand({});
    }
    if (m_uiHome) m_uiHome->EnableLowerPanelInput();
    co_await SequenceAwaitLeagueLogin();
    // The transition stays set: the return to normal play clears it when it has finished.
    SetHomeState(HomeState::NORMAL);
}

Sequence GameStateHome::HasAwardsSequence() {
    if (!HasRewards()) co_return;
    co_await Seconds(0.5f);
    if (m_uiHome) m_uiHome->ToPrizeAwardMode();
    m_sessionRewards.SortForAwarding();
    while (HasRewards()) {
        co_await Seconds(0.4f);
        const AwardRecord award = m_sessionRewards.Pop();
        Ref<Fish> newFish;
        const OwnedItemPtr owned = Game::Inventory()->GetOwnedItem(award.identifier);
        const bool isFish =
            award.awardType == AwardType::ITEM && owned && owned->ItemClass == InventoryPelluna::ITEM_CLASS_FISH;
        if (isFish) {
            const Vec2 wormhole = WormholePos();
            newFish = m_fishControl->SpawnNewlyWonFish(owned, wormhole);
            if (newFish) co_await NewFishOutOfWormhole(newFish, wormhole);
        }
        // The award is already the player's: the panel only shows it.
        if (m_uiHome) co_await m_uiHome->ShowAwardPanel(award, nullptr, WormholePos(), {});
        if (isFish && EntityExtensions::NotNullOrDespawned(newFish.Get())) {
            newFish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            newFish->SetMoveTarget(newFish->Position() + Vec2(-2.0f, -4.5f), Fish::MovementType::CONTROLLED);
            newFish->TweenScale(newFish->Template()->AquariumScale(), 0.5f, EaseType::LINEAR);
            if (const Ref<MissionManager> missions = Game::Missions(); missions && newFish->GetItem()) {
                newFish->SetMissionBadge(missions->GetMissionByFish(newFish->GetItem()->ItemId).get(), false);
            }
        } else if (award.awardType == AwardType::CURRENCY) {
            if (m_uiHome) {
                m_uiHome->UpdateCurrency(award.identifier);
                co_await While([ui = m_uiHome] { return ui && ui->IsTallying(); });
            }
        }
    }
    GameOrvex::TriggerCloudSavePoint();
}

Sequence GameStateHome::NewFishOutOfWormhole(Ref<Fish> fish, Vec2 wormhole) {
    const Ref<FishTemplate> tpl = fish->Template();
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->SetInkGradient(tpl->InkColor(), 0, 0.1f, true);
    // A larger fish sounds lower.
    Sound::Play("fishTap", 0.5f, ExtensionsFloat::Map(tpl->AquariumScale(), 0.5f, 1.0f, 1.0f, 0.5f));
    if (const Ref<EntityParticle> select = Game::Particles()->Spawn("fishSelect", Vec3(fish->Position(), 0.0f))) {
        select->SetStartColour(tpl->EffectsColor());
    }
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("sunburstNonLoop", Vec3(fish->Position(), 0.0f))) {
        burst->Owner()->SetParent(fish->Owner());
    }
    fish->ClearMoveTarget(Fish::MovementType::CONTROLLED);
    fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
    fish->SetMoveTarget(wormhole + Vec2(Random::Range(-3.0f, 3.0f), -2.0f), Fish::MovementType::CONTROLLED);
    co_await Seconds(0.3f);
    if (!EntityExtensions::NotNullOrDespawned(fish.Get())) co_return;
    fish->SetMoveTarget(wormhole + Vec2(-3.0f, 2.4f), Fish::MovementType::CONTROLLED);
    co_await Seconds(0.4f);
    if (!EntityExtensions::NotNullOrDespawned(fish.Get())) co_return;
    fish->SetMoveTarget(wormhole + Vec2(0.0f, 2.5f), Fish::MovementType::CONTROLLED);
    m_lastFishAwarded = fish;
    co_await Seconds(0.5f);
}

Sequence GameStateHome::FinishEntrySequence(std::string hint) {
    const bool backFromResults =
        m_state.State() == HomeState::NORMAL &&
        (m_state.StatePrev() == HomeState::ENTRY_SEQUENCE || m_state.StatePrev() == HomeState::MINIGAME);
    m_suppressAdsOnNextEnterNormal = false;
    if (const Ref<MissionManager> missions = Game::Missions()) missions->RefreshMissions();
    m_fishControl->ResumeNatural();
    if (hint.empty() || hint == OnboardingTriggers::PRESS_GO) co_await SequenceShowNewMissions();
    Game::Camera()->SetScrollLockHorizontal(NormalCameraHeight());
    ApplyResolutionTestResult();
    MaybeShowVisitor();
    const Ref<AchievementManager> achievements = Game::Achievements();
    // The clam sends the player to the collection for the prize: not before its button takes a tap.
    if (achievements && achievements->NeedsCompletionAck() && hint.empty() && UIHome::IsCollectionAvailable() &&
        Game::Stats().GetStatPersistent(StatDefines::ACHIEVEMENT_TOAST_SEEN) == 0) {
        Game::Stats().AdjustStat(StatDefines::ACHIEVEMENT_TOAST_SEEN, 1, true);
        if (m_uiHome) {
            m_uiHome->ShowTopBar();
            m_uiHome->DisableOptionsButton();
        }
        co_await Seconds(0.5f);
        if (m_uiHome) m_uiHome->ShowAchievementToastPanel(achievements->AcknowledgeSingleAchievement());
        co_await Seconds(3);
        co_await HasClamDialog("claimAchievement");
        // The clam called the player's fish up beside it to listen: told, it swims with the others again, instead of
        // holding still where the clam called it for as long as the player stays.
        m_fishControl->ResumeNatural();
    }
    if (m_uiHome) {
        if (hint == "optionsHint") m_uiHome->EnableOptionsButton();
        // A run's results and awards, and a game's results, were tapped away at the foot of the screen, where GO
        // comes up. A run that brought nothing home has no awards, and a game's results close at once, so the band
        // waits a moment before it comes up: a tap given again, or for a screen that this time does not come, lands
        // on the water, not on GO.
        if (backFromResults) co_await Seconds(BAND_AFTER_RESULTS_SECONDS);
        // The band takes taps from the moment it starts to come up: a player taps GO as soon as it shows, and a button
        // that looks live and ignores the tap reads as broken.
        m_uiHome->EnableLowerPanelInput();
        co_await m_uiHome->ToNormalMode(hint);
    }
    if (hint.empty() && Game::Music() && !Game::Music()->IsPlaying()) {
        Game::Music()->PlayMusic("songAquarium", false, Random::Range(8.0f, 15.0f));
    }
    m_state.SetIsInTransition(false);
    // A tap on the rising band may already have taken the player on, as GO into a run.
    if (hint.empty() && m_uiHome && m_state.State() == HomeState::NORMAL) m_uiHome->ShowNewsButton();
    // A day after the mailbox was last looked into, the hermit waves for attention.
    if (WallClock::LocalNow() - Game::GiftManager().GetDateGiftPanelLastOpened() >= TimeSpan::FromDays(1)) {
        if (const Ref<AquariumHermee> hermee = m_aquarium ? m_aquarium->Hermee() : nullptr) hermee->ToAttentionState();
    }
    if (m_uiHome) m_uiHome->EnableLowerPanelInput();
}

void GameStateHome::ApplyResolutionTestResult() {
    AutoResolutionHandler& resolution = Game::AutoResolution();
    if (resolution.IsResolutionTestSucceeded()) {
        resolution.ApplyTestResult();
    } else if (resolution.IsResolutionTestFailed()) {
        resolution.ApplyTestResult();
        Game::Ui()->DialogManager().ShowDialogOk("GAME/RESOLUTION_TITLE", "GAME/RESOLUTION_REDUCE_DESC");
    }
}

void GameStateHome::MaybeShowVisitor() {
    const int sessions = static_cast<int>(Game::Stats().GetStatPersistent("sessionsTotal"));
    if (sessions % 3 != 0 || m_aquarium->GetExpansionLevel() < 2) return;
    // The flyer only while the game's flow asks for its promotion, and then by its chance out of 0 to 100.
    const Ref<GameFlowTesting> flow = Game::FlowTesting();
    const bool flyer =
        m_nimbrel && flow && flow->ShowNimbrelPromo() && Random::Range(0, 101) <= flow->NimbrelPromoChance();
    if (flyer) {
        m_nimbrel->Show();
    } else if (m_monkey) {
        m_monkey->Show();
    }
}

namespace {
/// Where the n-th fish of a mission line-up waits: above the camera's point, then lower left, then lower right.
Vec2 MissionLineUpPoint(int n) {
    const Vec2 camera = Game::Camera()->Position();
    return camera + Vec2(0, 3) + 2.0f * ExtensionsFloat::DegreesToVector(90.0f + 120.0f * static_cast<float>(n));
}
}  // namespace

Sequence GameStateHome::SequenceShowNewMissions() {
    const Ref<MissionManager> missions = Game::Missions();
    if (!missions) co_return;
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    if (!missions->GetFirstUnseenMission()) {
        // Nothing new: the fish with missions gather briefly and swim on.
        int n = 0;
        for (const OwnedItemPtr& item : inventory->GetOwnedItemsByClass(InventoryPelluna::ITEM_CLASS_FISH)) {
            if (n >= 3) break;
            if (!item || !missions->GetMissionByFish(item->ItemId)) continue;
            const Ref<Fish> fish = m_fishControl->GetFish(item, {}, true);
            if (!EntityExtensions::NotNullOrDespawned(fish.Get())) continue;
            fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            fish->SetMoveTarget(MissionLineUpPoint(n++), Fish::MovementType::CONTROLLED,
                                Fish::ReachTargetAction::TO_AQUARIUM);
        }
        co_return;
    }
    const Ref<::Volcano> volcano = PrizeVolcano();
    const Vec3 volcanoTop = volcano ? volcano->GetVolcanoTopPos() : Vec3(ClamPosition(), 0);
    m_fishControl->ScatterAll(volcanoTop.x, Scatter::HORIZONTAL);
    const bool prizesOpen = Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN);
    SetCameraTarget(prizesOpen ? Vec2(volcanoTop.x, volcanoTop.y) : ClamPosition(), true);
    co_await Game::Camera()->WaitForMoveToTarget();

    int placed = 0, acknowledged = 0;
    std::vector<Ref<Fish>> used;
    bool lost = false;
    while (acknowledged < 3) {
        const MissionManager::MissionPtr mission = missions->GetFirstUnseenMission();
        if (!mission) break;
        const Ref<Fish> fish = m_fishControl->GetFish(inventory->GetOwnedItem(mission->FishId()), {}, true);
        used.push_back(fish);
        if (!EntityExtensions::NotNullOrDespawned(fish.Get())) {
            Logging::LogError("Cant find fish " + mission->FishId() + " for mission.");
            co_await Seconds(0.8f);
            lost = true;
            break;
        }
        fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
        fish->SetMoveTarget(MissionLineUpPoint(placed), Fish::MovementType::CONTROLLED);
        co_await Seconds(0.8f);
        if (EntityExtensions::NotNullOrDespawned(fish.Get())) fish->SetMissionBadge(mission.get(), true);
        mission->Acknowledge(MissionAck::SEEN);
        ++placed;
        ++acknowledged;
    }
    if (!lost) co_await Seconds(0.8f);
    m_fishControl->ResumeNatural();
}

Sequence GameStateHome::ShowCurrencyAward(AwardRecord award, Ref<Fish> newFish) {
    const OwnedItemPtr owned = Game::Inventory()->GetOwnedItem(award.identifier);
    if (award.awardType == AwardType::ITEM && owned && owned->ItemClass == InventoryPelluna::ITEM_CLASS_FISH &&
        EntityExtensions::NotNullOrDespawned(newFish.Get())) {
        newFish->SetMovementType(Fish::MovementType::CONTROLLED, true);
        newFish->SetMoveTarget(newFish->Position() + Vec2(-2.0f, -4.5f), Fish::MovementType::CONTROLLED);
        newFish->TweenScale(newFish->Template()->AquariumScale(), 0.5f, EaseType::LINEAR);
    } else if (award.awardType == AwardType::CURRENCY) {
        if (m_uiHome) m_uiHome->UpdateCurrency(award.identifier);
        co_await Seconds(0.2f);
    }
}
