/*
 * Sets up the missions from their definitions and the saved record, then follows the current one
 * through a run and back home. Init must come first, since the rest reads the state container it
 * creates. InitSession makes the chosen fish's mission current, and the pickup, combo and zone
 * hooks feed it through AddMissionProgress. Back home, one sequence shows and keeps unfinished
 * progress and another pays out a finished mission. The current mission is shared with the saved
 * record, so progress made on it is progress in the record.
 */
#include "minigames/missions/MissionManager.h"
#include "minigames/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/LeaderboardDefines.h"
#include "economy/defines/NotificationDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/save/GameSavePelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "level/GameStateNormalGame.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIMission.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(MissionManager);

void MissionManager::Describe(Fields& fields) {
    // These are the definitions and timings; the player's own progress is described by
    // MissionManagerState instead.
    fields("m_specificMissionDefinitions", m_specificMissionDefinitions);
    fields("m_randomMissionDefinitions", m_randomMissionDefinitions);
    fields("m_missionClasses", m_missionClasses);
    fields("m_initialMissionSequence", m_initialMissionSequence);
    fields("m_missionIntervals", m_missionIntervals);
    fields("m_sequenceShapes", m_sequenceShapes);
}

void MissionManager::Init() {
    using GameSavePelluna::KeyString;
    m_stateSaveContainer = StateSaveContainer<MissionManagerState>::CreateWithKey(
        GameSavePelluna::KeyName(KeyString::MISSION_STATE), GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
    // PickMission writes into this buffer by index and does not grow it, so it needs a slot for
    // each random definition.
    m_missionSelectBuffer.assign(m_randomMissionDefinitions.size(), nullptr);
    // Both lists are initialised before the saved missions, whose own Init looks up definitions
    // and drops a mission when its definition is missing or has no class.
    for (MissionDefinition& def : m_randomMissionDefinitions) def.Init(*this);
    for (MissionDefinition& def : m_specificMissionDefinitions) def.Init(*this);
    MissionsState().Init(*this);
    // No mission is current until InitSession picks one for a fish.
    m_currentMission = nullptr;
    if (NotificationFeature* notifications = Game::GetFeature<NotificationFeature>()) {
        // The callbacks work out text and delay when asked, and answer with nothing when no
        // reminder applies.
        notifications->RegisterNotification(NotificationDefines::NOTIFY_ID_NEW_MISSION, 5,
                                            {this, &MissionManager::OnSetNewMissionNotification});
        notifications->RegisterNotification(NotificationDefines::NOTIFY_ID_MISSIONS_FULL, 5,
                                            {this, &MissionManager::OnSetFullMissionsNotification});
    }
    m_sequenceMissionManager = SequenceMissionManager(m_sequenceShapes);
}

// Hands out the live record for changing, even from const methods; changes last only once they are
// saved.
MissionManager::MissionManagerState& MissionManager::MissionsState() const { return m_stateSaveContainer->State(); }

void MissionManager::Save() { m_stateSaveContainer->SaveState(); }

const MissionDefinition* MissionManager::GetMissionDefinition(const std::string& id) const {
    // The specific list is searched first, so it wins when an id is in both. A definition without
    // a class counts as unknown. The pointer leads into the list itself and holds only while that
    // list is unchanged.
    for (const std::vector<MissionDefinition>* list : {&m_specificMissionDefinitions, &m_randomMissionDefinitions}) {
        const auto found = std::ranges::find_if(
            *list, [&](const MissionDefinition& def) { return def.Id() == id && def.ClassDefinition(); });
        if (found != list->end()) return &*found;
    }
    return nullptr;
}

// The result points into the class list, or is null for an unknown id.
const MissionDefinition::MissionClass* MissionManager::GetMissionClass(const std::string& classId) const {
    const auto found = std::ranges::find_if(
        m_missionClasses, [&](const MissionDefinition::MissionClass& cls) { return cls.m_id == classId; });
    return found != m_missionClasses.end() ? &*found : nullptr;
}

// Queries.

MissionManager::MissionPtr MissionManager::GetMissionByFish(const std::string& fishId) const {
    const MissionPtr mission = MissionsState().GetMissionInstanceByFish(fishId);
    // A finished mission is hidden here although it stays in the record until cleared, and
    // IsFishAssigned still counts its fish as taken.
    return mission && !mission->IsComplete() ? mission : nullptr;
}

// True only for progress that carries over between runs; a single-run mission loses its progress
// at the next InitSession.
bool MissionManager::IsMissionProgress() const {
    return IsMissionActive() && m_currentMission->Definition().Scope() == MissionDefinition::MissionScope::UNLIMITED &&
           m_currentMission->HasProgressed();
}

TemplatePickup::PickupType MissionManager::GetActiveMissionPickup() const {
    return IsMissionActive() ? m_currentMission->Definition().Pickup() : TemplatePickup::PickupType::TOTAL;
}

// The run.

bool MissionManager::InitSession(const std::string& fishId) {
    // A fish without a mission leaves null here, so nothing of the previous fish's mission carries
    // into the run.
    m_currentMission = MissionsState().GetMissionInstanceByFish(fishId);
    // A mission already complete stays current although the answer is false, so it can still be
    // paid out at home.
    if (!IsMissionActive()) return false;
    m_currentMission->InitSession();
    return true;
}

void MissionManager::UpdateInGame(float deltaTime) {
    // Time stops counting as soon as the target is reached.
    if (IsMissionActive()) m_currentMission->AddTimeTaken(deltaTime);
}

bool MissionManager::OnPickup(TemplatePickup::PickupType pickup, int value) {
    if (!IsMissionActive()) return false;
    using Type = TemplatePickup::PickupType;
    const MissionDefinition& def = m_currentMission->Definition();
    // A big star also counts for a star mission, but a plain star does not count for a big star
    // mission.
    const bool counts = pickup == def.Pickup() || (pickup == Type::BIG_STAR && def.Pickup() == Type::STAR);
    if (!counts) return false;
    switch (def.ProgressTrigger()) {
        // A pickup worth 5 moves a PICKUPS mission by 1 and a SCORE mission by 5.
        case MissionDefinition::ProgressType::PICKUPS: return AddMissionProgress(1);
        case MissionDefinition::ProgressType::SCORE: return AddMissionProgress(value);
        // Combo and zone missions move through their own hooks.
        default: return false;
    }
}

// Counts combos, whatever they were worth; OnComboPoints counts the points. A mission has one
// trigger, so at most one of the two hooks moves it.
bool MissionManager::OnComboGet() {
    if (!IsMissionActive() ||
        m_currentMission->Definition().ProgressTrigger() != MissionDefinition::ProgressType::COMBO) {
        return false;
    }
    return AddMissionProgress(1);
}

// The points are added as they come, and AddProgress cuts off what goes past the target.
bool MissionManager::OnComboPoints(int points) {
    if (!IsMissionActive() ||
        m_currentMission->Definition().ProgressTrigger() != MissionDefinition::ProgressType::COMBO_POINTS) {
        return false;
    }
    return AddMissionProgress(points);
}

// Each zone is one step, and only for missions triggered by zones.
bool MissionManager::OnZoneComplete() {
    if (!IsMissionActive() ||
        m_currentMission->Definition().ProgressTrigger() != MissionDefinition::ProgressType::ZONE) {
        return false;
    }
    return AddMissionProgress(1);
}

// Callers check for an active mission first, as the pointer is used untested. Once the target is
// met that same check turns later events away, so they do not count the completion again.
bool MissionManager::AddMissionProgress(int value) {
    const bool complete = m_currentMission->AddProgress(value);
    if (const Ref<UIInGame> hud = UIInGame::OfRun()) hud->UpdateMissionProgress(*m_currentMission);
    if (complete) MissionCompleted();
    return complete;
}

void MissionManager::MissionCompleted() {
    StatsFeature& stats = GameOrvex::Stats();
    // Counted before the login check, so a completion while logged out is included in the total
    // submitted later.
    stats.AdjustStat(STAT_MISSIONS_COMPLETED, 1, true);
    GameServicesFeature* games = Game::GetFeature<GameServicesFeature>();
    if (!games || !games->IsLoggedIn()) return;
    // Read after the increase, so it includes this mission. Rounding matters because the cast
    // alone cuts off the fraction: 41.9999 would become 41 instead of 42.
    const auto total = static_cast<int64_t>(std::nearbyint(stats.GetStatPersistent(STAT_MISSIONS_COMPLETED)));
    Logging::LogAlways("GameServices : Submitting total missions completed to game services - {}", total);
    games->SubmitScore(total, LeaderboardDefines::LeaderboardIds::MISSIONS_COMPLETED);
}

namespace {

// Missions already due come at the next visit home, so their reminder is due now, never at a moment gone by: a record
// that never delivered counts its hours from 1970, and would otherwise be reminded of on its second day.
float HoursTillDue(float hours) { return std::max(hours, 0.0f); }

}  // namespace

std::optional<NotificationFeature::NotificationInfo> MissionManager::OnSetNewMissionNotification() {
    // Any mission held, even a finished one not yet cleared, means no reminder.
    if (MissionsState().NumMissions() > 0) return std::nullopt;
    std::string text = StringTable::Localise("GAME/PUSH_NEW_MISSION", true);
    if (text.empty()) return std::nullopt;
    // With an interval of 8 hours and 3 gone the reminder is due in 5; with 10 gone it is due at
    // once.
    return NotificationFeature::NotificationInfo(text, text,
                                                 TimeSpan::FromHours(HoursTillDue(GetTimeTillNextMission())));
}

std::optional<NotificationFeature::NotificationInfo> MissionManager::OnSetFullMissionsNotification() {
    // A new fish can take the count above three, which also counts as full.
    if (MissionsState().NumMissions() > MISSIONS_MAX_CONCURRENT - 1) return std::nullopt;
    const std::string body = StringTable::Localise("GAME/PUSH_MISSIONS_FULL");
    if (body.empty()) return std::nullopt;
    // With intervals of 4, 8 and 12 hours, nothing held and 5 hours gone, the delay is 19 hours.
    return NotificationFeature::NotificationInfo(body,
                                                 Utf::ToUpper(StringTable::Localise("GAME/PUSH_MISSIONS_FULL_TITLE")),
                                                 TimeSpan::FromHours(HoursTillDue(GetTimeTillFullMissions())));
}

// Home.

void MissionManager::ClearCompletedMission() {
    // An unfinished current mission is left as it is, both in the record and as the current one.
    if (!IsCompletedMission()) {
        Logging::LogAlways(" ClearCompletedMission nothing to clear");
        return;
    }
    // This removes every completed mission in the record, not just the current one.
    MissionsState().ClearCompleted();
    m_currentMission = nullptr;
}

Sequence MissionManager::SequenceShowMissionProgress(Vec2 screenPos) {
    // The local copy keeps this mission alive and in hand while the card is up, even if the
    // current one changes meanwhile.
    const MissionPtr mission = m_currentMission;
    if (const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr) {
        // Shown before FinaliseMission, which zeroes the run's share; until then the card can
        // still tell old progress from new.
        co_await card->ShowMissionInfo(mission, UIMission::MissionUILocation::RESULTS, screenPos);
    }
    if (!mission) co_return;
    // Kept at once: the run's progress would otherwise live only in memory until something else saved.
    mission->FinaliseMission();
    Save();
}

Sequence MissionManager::SequenceAwardCompletedMission(Vec2 screenPos) {
    if (!IsCompletedMission()) co_return;
    // Held here because clearing removes the mission from the record, while the card at the end
    // still needs it.
    const MissionPtr finished = m_currentMission;
    const MissionDefinition& def = finished->Definition();
    // The shells mission pays out like others but does not count towards achievements.
    if (Game::Achievements() && def.Id() != "shells") Game::Achievements()->OnMissionCompleted(1);
    // A reward of any other type pays nothing here, yet the mission is still cleared.
    if (def.Reward() == MissionDefinition::RewardType::SOFT) {
        Game::Inventory()->ApplyReward({CurrencyCodes::SOFT, def.RewardValue(), AwardType::CURRENCY});
    } else if (def.Reward() == MissionDefinition::RewardType::PREMIUM) {
        Game::Inventory()->ApplyReward({CurrencyCodes::PREMIUM, def.RewardValue(), AwardType::CURRENCY});
    }
    // Payment, clearing and saving come before the wait on the card. The payout therefore does not
    // depend on the card being played to its end, and a second call finds no finished mission to
    // pay again.
    ClearCompletedMission();
    Game::InstanceOrvex()->SaveGame(true);
    if (const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr) {
        co_await card->ShowMissionInfo(finished, UIMission::MissionUILocation::RESULTS, screenPos);
    }
}
