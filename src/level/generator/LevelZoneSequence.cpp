// The zones of a run: which a player may meet, which comes next, how a change runs, and how a zone the player does not
// own yet is revealed through its photo.

#include <cmath>
#include "minigames/achievements/AchievementManager.h"

#include "economy/catalog/ItemKinds.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "level/Level.h"
#include "level/generator/LevelDefines.h"
#include "level/ui/UIInGame.h"
#include "minigames/missions/MissionManager.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"

// One timer serves two phases in turn. When it runs out during a transition, it is loaded with the
// zone's own duration and the flag is cleared; the next time it runs out, the following zone is
// drawn and SwitchZone loads it with the transition time and sets the flag again.
void Level::UpdateZoneTimer() {
    if (m_zoneTimer > 0) return;
    if (m_transitioning) {
        m_zoneTimer = m_currentZone ? m_currentZone->GetZoneDuration() : 0;
        m_transitioning = false;
        return;
    }
    // During a photo sequence the zone is not replaced. The timer stays at or below zero
    // meanwhile, so each later call tests again and the switch follows once the sequence has
    // stopped.
    if (!m_currentZone || m_currentZone->DoingScreenshotSpawns() || !m_zoneSelector) return;
    const Ref<LevelZone> next = m_zoneSelector->Select<LevelZone>();
    SwitchZone(next, Random::Range(m_zoneTransitionSeconds.x, m_zoneTransitionSeconds.y), 5);
    Tween::DelayedCall(this, 7, {this, &Level::OnZoneComplete});
}

// Decides which top-level entries can be drawn. Each locked zone is masked first; after that a
// locked zone is opened again only if it is the home zone or the one picked for discovery, and
// that zone becomes m_newZoneReveal.
void Level::SetUpAvailableZones() {
    if (!m_zoneSelector) return;
    StatsFeature& stats = Game::Stats();
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const float minutes = stats.GetStatPersistent(StatDefines::SESSIONS_MINS_TOTAL);
    const float lastDiscovery = stats.GetStatPersistent(StatDefines::SESSION_MINS_LAST_ZONE_DISCOVERY);
    const int owned = inventory->GetNumOwnedInClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE);

    const int entries = m_zoneSelector->GetNumSelectionsTopLevel();
    m_zoneSelectScratchPad.clear();
    m_zoneSelectScratchPad.reserve(entries);
    for (int j = 0; j < entries; ++j) {
        ZarnSelector::Selection& entry = m_zoneSelector->GetSelectionTopLevel(j);
        const Ref<LevelZone> zone = entry.Item().As<LevelZone>();
        const bool unlocked = !zone || inventory->IsZoneUnlocked(zone->Id());
        entry.SetManualMasked(!unlocked);
        // An entry without a zone counts as unlocked, so zone is set whenever this dereferences
        // it. The test is strict: a zone that asks for 30 minutes becomes a candidate above 30,
        // not at 30.
        if (!unlocked && minutes > static_cast<float>(zone->SessionMinsToUnlock())) m_zoneSelectScratchPad.push_back(j);
    }

    const bool canReveal = !m_isTutorial && (Game::Onboarding().IsConditionMet("decoPanelAvailable") ||
                                             Game::Onboarding().IsConditionMet("fishPanelAvailable"));
    // The wait between discoveries grows with the zones owned beyond the first. With a multiplier
    // of 1.5, four owned zones would give 3 * 1.5 = 4.5, cut to 4, unless the cap is lower.
    const float interval =
        std::min(std::trunc(static_cast<float>(std::max(owned - 1, 0)) * LevelDefines::NEW_ZONE_INTERVAL_MULT),
                 static_cast<float>(LevelDefines::NEW_ZONE_INTERVAL_MAX));

    // A zone that still lacks its picture comes before any discovery, so no reveal is left pending
    // and the locked entries keep the masks set above.
    if (inventory->IsAnyZoneNeedingPic()) {
        m_newZoneReveal = nullptr;
        return;
    }
    // The home zone skips both the interval and the minutes it asks for, as this branch is taken
    // before either is looked at.
    if (canReveal && m_homeZone && !inventory->IsZoneUnlocked(m_homeZone->Id())) {
        // The home zone is drawn like any other, so it must be free to be drawn.
        for (int j = 0; j < entries; ++j) {
            ZarnSelector::Selection& entry = m_zoneSelector->GetSelectionTopLevel(j);
            if (entry.Item().As<LevelZone>() == m_homeZone) entry.SetManualMasked(false);
        }
        m_newZoneReveal = m_homeZone;
        return;
    }
    // The last discovery is cut to whole minutes: after one at 12.8 with an interval of 4, the
    // total must exceed 16.
    if (canReveal && minutes - std::trunc(lastDiscovery) > interval && !m_zoneSelectScratchPad.empty()) {
        // Seeding from the owned count and the game seed repeats the same pick until the count or
        // the candidates change, so a player who misses the zone is offered it again. The scratch
        // pad holds selector indices, hence the double lookup below.
        m_levelRandom.SetSeed(owned + Game::Instance()->GetGameSeed());
        const int k = m_levelRandom.Range(0, static_cast<int>(m_zoneSelectScratchPad.size()) - 1);
        ZarnSelector::Selection& entry = m_zoneSelector->GetSelectionTopLevel(m_zoneSelectScratchPad[k]);
        entry.SetManualMasked(false);
        m_newZoneReveal = entry.Item().As<LevelZone>();
    }
}

void Level::SwitchZone(Ref<LevelZone> nextZone, float transitionTime, float delay) {
    const Ref<LevelZone> ending = m_currentZone;
    // An unchanged score since the last recorded one means that no stars were taken in between,
    // which reports the achievement. Otherwise the new score becomes the mark for the next zone.
    if (nextZone != m_startingZone) {
        const int score = Game::State() ? Game::State()->Score() : 0;
        if (zoneStartingStarCount == score) {
            if (Game::Achievements())
                Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::ZONE_NO_STARS, 1);
        } else {
            zoneStartingStarCount = score;
        }
    }
    // A chain mission is opened once the starting zone ends and is not closed here. A cluster
    // mission is drawn afresh at each change, at 20% after the starting zone and 50% after others,
    // so it may close again.
    switch (ActiveMissionPickup()) {
        case TemplatePickup::PickupType::MISSION_CHAIN:
            if (ending && ending == m_startingZone) m_canStartSpawningMissionPickups = true;
            break;
        case TemplatePickup::PickupType::MISSION_CLUSTER:
            if (ending) m_canStartSpawningMissionPickups = Random::Value() < (ending == m_startingZone ? 0.2f : 0.5f);
            break;
        default: break;
    }

    m_zoneTimer = transitionTime;

    bool photo = false;
    // This reads the ending zone's photo flag, so it must run before InitZone below: the next zone
    // can be the very same asset, whose state would then already be renewed.
    if (ending && !ending->IsSpawningPhoto() && nextZone) {
        const Ref<InventoryPelluna> inventory = Game::Inventory();
        if (nextZone == m_newZoneReveal) {
            // The zone may have been unlocked since it was chosen for the reveal; then the reveal
            // is dropped and no photo is asked for.
            if (inventory->IsUnlocked(nextZone->Id())) {
                m_newZoneReveal = nullptr;
            } else {
                photo = true;
            }
        } else if (!m_newZoneReveal && !m_zonePhotoCollected) {
            photo = inventory->IsZoneNeedingNewPic(nextZone->Id());
        }
    }

    m_currentZone = nextZone;
    if (m_currentZone) m_currentZone->InitZone(photo);

    m_fluidTransitionTime = transitionTime;
    m_fluidTransitionDelay = delay;
    m_transitioning = true;
}

// Works on the zone that is current when it runs. The card for a new zone needs a photo turn, a
// catalogue item and a zone not yet unlocked, and is left out for the home zone; the water changes
// in either case.
void Level::ChangeFluidEffects() {
    if (m_currentZone) {
        const Ref<InventoryPelluna> inventory = Game::Inventory();
        const CatalogItemDefinition* item = inventory->GetCatalogItemById(m_currentZone->Id());
        if (m_currentZone->IsSpawningPhoto() && !inventory->IsUnlocked(m_currentZone->Id()) && item &&
            m_currentZone != m_homeZone) {
            if (const Ref<UIInGame> hud = UIInGame::OfRun()) hud->ShowNewZone(*item);
        }
        ApplyZoneWater(m_fluidTransitionTime);
    }
    m_fluidTransitionDelay.reset();
}

void Level::ApplyZoneWater(float seconds) {
    const Ref<::Fluid> fluid = Game::Fluid();
    if (!m_currentZone || !fluid) return;
    fluid->SetFluidParams(m_currentZone->FluidParams(), seconds, FluidParams::PlayerColourOverride::NORMAL_GAME,
                          m_currentZone->Mirror() == -1);
}

// Called some time after the switch, when the player's fish may already be gone; the missions are
// then not told.
void Level::OnZoneComplete() {
    if (!EntityExtensions::NotNullOrDespawned(Game::Player().Get())) return;
    if (const Ref<MissionManager> missions = Game::Missions()) missions->OnZoneComplete();
}

// The stored total does not include the running level, so its seconds are added as minutes: 120
// minutes plus 90 seconds gives 121.5. The flag also keeps SwitchZone from asking for pictures of
// owned zones.
void Level::OnNewZoneCollected() {
    m_zonePhotoCollected = true;
    m_newZoneReveal = nullptr;
    StatsFeature& stats = Game::Stats();
    stats.SetStat(StatDefines::SESSION_MINS_LAST_ZONE_DISCOVERY,
                  stats.GetStatPersistent(StatDefines::SESSIONS_MINS_TOTAL) + m_levelTimer / 60.0f, true);
}

// Searches the top level only and returns the first match by asset name, or null if there is no
// selector or no such entry.
Ref<LevelZone> Level::GetZone(const std::string& zoneId) const {
    if (!m_zoneSelector) return nullptr;
    for (int j = 0; j < m_zoneSelector->GetNumSelectionsTopLevel(); ++j) {
        const ZarnSelector::ItemRef item = m_zoneSelector->GetSelectionTopLevel(j).Item();
        if (!item) continue;
        const Ref<Asset> asset = item.As<Asset>();
        if (asset && asset->Name() == zoneId) return item.As<LevelZone>();
    }
    return nullptr;
}

// Holds nothing back, whatever the item; locked zones are kept out by the manual masks of
// SetUpAvailableZones.
bool Level::MaskLevelZone(ZarnSelector::ItemRef) { return false; }
