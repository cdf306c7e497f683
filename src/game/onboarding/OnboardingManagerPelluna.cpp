/*
 * Tracks one-time onboarding points, each with a test and a triggered flag, and decides which may
 * fire next. The game's own points are remembered in the saved list, while points of events and
 * challenges report to their owners instead. Registration comes first, then Init restores the
 * flags from the save; after that callers ask for a point and acknowledge it once it has been
 * shown. Points live in slots that can be emptied and reused, so every walk over them has to skip
 * empty ones.
 */
#include "game/onboarding/OnboardingManagerPelluna.h"

#include <algorithm>

#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/clam/ClamChallengeManager.h"

OnboardingManagerPelluna::OnboardingPoint* OnboardingManagerPelluna::Find(const std::string& id) {
    // Shares the const search. Casting the const away is allowed because this overload runs only
    // on an object that is not const.
    return const_cast<OnboardingPoint*>(std::as_const(*this).Find(id));
}

const OnboardingManagerPelluna::OnboardingPoint* OnboardingManagerPelluna::Find(const std::string& id) const {
    for (const std::optional<OnboardingPoint>& point : m_onboardingPoints) {
        if (point && point->id == id) return &*point;
    }
    return nullptr;
}

// For queries, where an unknown id points to a missing registration. The question is the name put
// in the log, and callers treat null as a plain no.
const OnboardingManagerPelluna::OnboardingPoint* OnboardingManagerPelluna::FindOrComplain(const std::string& id,
                                                                                          const char* question) const {
    if (const OnboardingPoint* point = Find(id)) return point;
    Logging::LogError("{} Testing unregistered point {}", question, id);
    return nullptr;
}

OnboardingManagerPelluna::OnboardingPoint& OnboardingManagerPelluna::Add(OnboardingPoint point) {
    // A freed slot is filled before the list grows, so slot order is not always registration
    // order. With A, B and C registered and B cleared, a new D takes B's slot and is tested before
    // C.
    if (m_freeSlots.empty()) return m_onboardingPoints.emplace_back().emplace(std::move(point));
    const size_t slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    return m_onboardingPoints[slot].emplace(std::move(point));
}

bool OnboardingManagerPelluna::RegisterOnboardingPoint(const std::string& id, Delegate<bool()> test, bool autoTrigger) {
    // Ids are unique across all three kinds of point, since every registration searches the same
    // slots.
    if (Find(id)) {
        Logging::LogError("RegisterOnboardingPoint Trying to register point {} more than once!", id);
        return false;
    }
    Add({id, std::move(test), autoTrigger});
    return true;
}

bool OnboardingManagerPelluna::RegisterOwnedPoint(const std::string& id, Delegate<bool()> test, bool triggered,
                                                  std::vector<std::string>& owners) {
    if (Find(id)) {
        Logging::LogError("RegisterEventOnboardingPoint Trying to register point {} more than once!", id);
        return false;
    }
    // The event or the challenge keeps the point's state: an old copy in the game's list would outlive it.
    std::erase(OnboardingState().points, id);
    // Owned points can always fire automatically. The triggered flag comes from the caller, as the
    // saved list no longer holds this id.
    Add({id, std::move(test), true}).m_triggered = triggered;
    // Being in the owner's list is what later sends an acknowledgement to that owner and lets the
    // whole group be cleared together.
    owners.push_back(id);
    return true;
}

void OnboardingManagerPelluna::RegisterEventOnboardingPoint(const std::string& id, Delegate<bool()> test,
                                                            bool triggered) {
    RegisterOwnedPoint(id, std::move(test), triggered, m_eventOnboardingPoints);
}

void OnboardingManagerPelluna::RegisterChallengeOnboardingPoint(const std::string& id, Delegate<bool()> test,
                                                                bool triggered) {
    RegisterOwnedPoint(id, std::move(test), triggered, m_clamChallengeOnboardingPoints);
}

bool OnboardingManagerPelluna::IsEventOnboardingPoint(const std::string& id) const {
    return std::ranges::count(m_eventOnboardingPoints, id) > 0;
}

bool OnboardingManagerPelluna::IsChallengeOnboardingPoint(const std::string& id) const {
    return std::ranges::count(m_clamChallengeOnboardingPoints, id) > 0;
}

void OnboardingManagerPelluna::ClearOwnedPoints(std::vector<std::string>& owners) {
    for (const std::string& id : owners) {
        for (size_t slot = 0; slot < m_onboardingPoints.size(); ++slot) {
            std::optional<OnboardingPoint>& entry = m_onboardingPoints[slot];
            if (!entry || entry->id != id) continue;
            // The slot is emptied rather than erased, so the other points keep their positions and
            // the free slot numbers stay valid.
            entry.reset();
            m_freeSlots.push_back(slot);
        }
        std::erase(OnboardingState().points, id);
    }
    // The list is emptied only after the loop that reads it, and one save covers the whole group.
    owners.clear();
    m_needsSave = true;
    Save();
}

void OnboardingManagerPelluna::ClearEventTriggers() { ClearOwnedPoints(m_eventOnboardingPoints); }
void OnboardingManagerPelluna::ClearChallengeTriggers() { ClearOwnedPoints(m_clamChallengeOnboardingPoints); }

void OnboardingManagerPelluna::Init() {
    m_stateSaveContainer = StateSaveContainer<SavedData>::CreateWithKey("ONBOARDING", GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
    // Points that this version no longer has are forgotten.
    std::erase_if(OnboardingState().points, [this](const std::string& id) { return !Find(id); });
    // The lookup cannot give null, because the line above removed every id that has no point.
    // Swapping the two would break that.
    for (const std::string& id : OnboardingState().points) Find(id)->m_triggered = true;
}

bool OnboardingManagerPelluna::HasTriggered(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "HasTriggered");
    return point && point->m_triggered;
}

bool OnboardingManagerPelluna::ShouldTrigger(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "ShouldTrigger");
    // The test runs only for a point that has not triggered yet.
    return point && !point->m_triggered && point->Holds();
}

bool OnboardingManagerPelluna::IsConditionMet(const std::string& id) const {
    const OnboardingPoint* point = FindOrComplain(id, "ShouldTrigger");
    // A point that has triggered counts as met even if its test no longer holds, which is the
    // difference from ShouldTrigger.
    return point && (point->m_triggered || point->Holds());
}

std::vector<std::string> OnboardingManagerPelluna::AutomaticPointIds() const {
    std::vector<std::string> ids;
    for (const std::optional<OnboardingPoint>& point : m_onboardingPoints) {
        if (point && point->m_autoTrigger) ids.push_back(point->id);
    }
    return ids;
}

std::optional<std::string> OnboardingManagerPelluna::GetNextAutotriggeredPoint() const {
    for (const std::optional<OnboardingPoint>& point : m_onboardingPoints) {
        // The first match in slot order wins, and the test comes last so that it runs only for
        // points still able to fire. Nothing is marked here, so the same id is returned until it
        // is acknowledged or its test stops holding.
        if (point && point->m_autoTrigger && !point->m_triggered && point->Holds()) {
            return point->id;
        }
    }
    return std::nullopt;
}

void OnboardingManagerPelluna::AcknowledgePoint(const std::string& id, bool saveNow, bool doPostChat) {
    OnboardingPoint* point = Find(id);
    // The exchange sets the flag and reports its old value in one step, so a second call does
    // nothing and the owner or the saved list hears of the point once. An unknown id is ignored
    // without a log entry.
    if (!point || std::exchange(point->m_triggered, true)) return;
    if (IsEventOnboardingPoint(id)) {
        if (LiveEventPelluna* events = Game::LiveEvents()) events->RegisterOnboardingTrigger(id);
    } else if (IsChallengeOnboardingPoint(id)) {
        if (Game::Instance() && Game::ClamChallengeManager())
            Game::ClamChallengeManager()->RegisterOnboardingTrigger(id);
    } else {
        // Only points without an owner enter the game's list.
        OnboardingState().points.push_back(id);
    }
    const ClamDialogManager::Dialog* dialog = doPostChat ? HintDialogOf(id) : nullptr;
    // Just a flag is kept; GetPostChat looks the lines up again when they are wanted.
    if (dialog && !dialog->postChat.empty()) point->m_awaitingPostChat = true;
    m_needsSave = true;
    // Without an immediate save the change stays marked and goes out with a later one, which lets
    // the cloud merge group its writes.
    if (saveNow) Save();
}

std::optional<std::vector<ClamDialogManager::DialogLine>> OnboardingManagerPelluna::GetPostChat() {
    for (std::optional<OnboardingPoint>& point : m_onboardingPoints) {
        // The exchange clears the flag as it reads it, so each waiting chat is handed out once and
        // each call takes at most one.
        if (!point || !std::exchange(point->m_awaitingPostChat, false)) continue;
        const ClamDialogManager::Dialog* dialog = HintDialogOf(point->id);
        // An empty list means a point was waiting but its dialog can't be reached now; no value at
        // all means that nothing was waiting.
        return dialog ? dialog->postChat : std::vector<ClamDialogManager::DialogLine>{};
    }
    return std::nullopt;
}

const ClamDialogManager::Dialog* OnboardingManagerPelluna::HintDialogOf(const std::string& id) {
    // Each link is tested before the next is used, so a call made before the home exists gives
    // null and an acknowledgement then queues no chat.
    const Ref<GameStateMachine> states = Game::Instance() ? Game::State() : nullptr;
    const Ref<GameStateHome> home = states ? states->StateHome() : nullptr;
    const Ref<ClamDialogManager> dialogs = home ? home->ClamDialog() : nullptr;
    return dialogs ? dialogs->GetHintDialog(id) : nullptr;
}

void OnboardingManagerPelluna::UnAcknowledgePoint(const std::string& id) {
    OnboardingPoint* point = Find(id);
    // Only a triggered point goes further, so a repeated call causes no write.
    if (!point || !std::exchange(point->m_triggered, false)) return;
    std::erase(OnboardingState().points, id);
    m_needsSave = true;
    Save();
}

void OnboardingManagerPelluna::ClearOnboardingTriggerState() {
    for (std::optional<OnboardingPoint>& point : m_onboardingPoints) {
        // Works on the flags in memory alone; the saved list is not touched and nothing is
        // written.
        if (point) point->m_triggered = false;
    }
}

// The merge type has no effect: points are only added, never taken back. With A and B saved here
// and B and C in the cloud, C is acknowledged and the result is 1.
int OnboardingManagerPelluna::MergeOnboardingFromCloud(const SavedData* cloud, MergeType) {
    if (!cloud) return 0;
    int taken = 0;
    for (const std::string& id : cloud->points) {
        if (std::ranges::count(OnboardingState().points, id) > 0) continue;
        // No save for each point, as one follows the loop, and no chat, since the player isn't
        // being shown these points now.
        AcknowledgePoint(id, false, false);
        ++taken;
    }
    if (taken > 0) Save();
    return taken;
}

void OnboardingManagerPelluna::Save() {
    if (!m_needsSave) return;
    Logging::LogIfDebug("Save : Saving onboarding states ");
    m_stateSaveContainer->SaveState();
}
