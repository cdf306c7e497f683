/*
 * Looks up the clam's chats, by id or at random, from the lists that `Describe` reads. Hints and
 * random chats also draw on the running live event, and hints on an active clam challenge, each
 * asked in a fixed order where the first answer wins. What comes back points into a stored list,
 * so callers neither own it nor may keep it once that list changes.
 */
#include "minigames/clam/ClamDialogManager.h"

#include "engine/core/Random.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/clam/ClamChallengeManager.h"

REGISTER_TYPE(ClamDialogManager);

namespace {

// Goes through the list in order with an exact comparison, so of two entries sharing an id the
// earlier one is found.
template <class T>
const T* FindById(const std::vector<T>& list, const std::string& id) {
    for (const T& entry : list) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// The empty test has to come before the draw, as an empty list has no index to pick.
template <class T>
const T* AnyOf(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void ClamDialogManager::DialogLine::Describe(Fields& fields) {
    fields("line", line);
    fields("emotion", emotion);
    fields("insertion", insertion);
    fields("isThought", isThought);
}

void ClamDialogManager::Dialog::Describe(Fields& fields) {
    fields("id", id);
    fields("preChat", preChat);
    fields("action", action);
    fields("autoAcknowledge", autoAcknowledge);
    fields("postChat", postChat);
}

void ClamDialogManager::DialogRandom::Describe(Fields& fields) {
    fields("id", id);
    fields("lines", lines);
}

void ClamDialogManager::Describe(Fields& fields) {
    fields("m_onboardingDialogs", m_onboardingDialogs);
    fields("m_miscDialogs", m_miscDialogs);
    fields("m_randomDialogs", m_randomDialogs);
    fields("m_randomOuchDialogs", m_randomOuchDialogs);
    fields("m_randomLeagueRolloverDialogs", m_randomLeagueRolloverDialogs);
}

// An onboarding dialogue hides an event's one for the same trigger. An event without a dialogue
// for it passes the question on to the challenge, whose answer is final, null included.
const ClamDialogManager::Dialog* ClamDialogManager::GetHintDialog(const std::string& triggerName) const {
    if (const Dialog* dialog = FindById(m_onboardingDialogs, triggerName)) return dialog;
    // `Game::Instance` is tested first, so the manager's own lists still answer when no game is
    // running.
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    if (events && events->IsEventActive()) {
        if (const Dialog* dialog = events->GetClamDialog(triggerName)) return dialog;
    }
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    if (challenges && challenges->HasActiveClamChallange()) return challenges->GetClamDialog(triggerName);
    return nullptr;
}

const ClamDialogManager::DialogRandom* ClamDialogManager::GetRandomDialog() const {
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    if (events && events->IsEventActive()) {
        if (const DialogRandom* chat = events->GetClamRandomDialog()) return chat;
    }
    return AnyOf(m_randomDialogs);
}

const ClamDialogManager::DialogRandom* ClamDialogManager::GetRandomOuchDialog() const {
    return AnyOf(m_randomOuchDialogs);
}

const ClamDialogManager::DialogRandom* ClamDialogManager::GetRandomLeagueRolloverDialog() const {
    return AnyOf(m_randomLeagueRolloverDialogs);
}

const ClamDialogManager::Dialog* ClamDialogManager::GetMiscDialog(const std::string& name) const {
    return FindById(m_miscDialogs, name);
}
