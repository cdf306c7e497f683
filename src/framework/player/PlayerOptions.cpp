/*
 * Holds the player's settings in a saved record and keeps a live copy of each registered custom
 * option beside it. Custom reads are answered from the live entry, while a write changes the entry
 * and the record together. Registration may come before or after Init: whichever runs second lays
 * the stored value over the default. Built-in settings live in the record alone.
 */
#include "framework/player/PlayerOptions.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"

namespace {

SimpleOptionState StateOf(bool enabled) { return enabled ? SimpleOptionState::ON : SimpleOptionState::OFF; }

// Gives the first entry with the id, or null. The pointer leads into the list, so a later
// registration may invalidate it.
auto* Find(auto& options, const std::string& id) {
    const auto found = std::ranges::find_if(options, [&](const auto& option) { return option.id == id; });
    return found == options.end() ? nullptr : &*found;
}

auto* FindRegistered(auto& options, const std::string& id) {
    auto* option = Find(options, id);
    if (!option) Logging::LogError("Player Options {} Not Registered", id);
    return option;
}

}  // namespace

void PlayerOptionsData::Describe(Fields& fields) {
    fields("notifications", notifications);
    fields("soundEffects", soundEffects);
    fields("music", music);
    fields("additionalIds", additionalIds);
    fields("additionalValues", additionalValues);
}

// Adds or replaces one pair. With ids [a, b] and values [1], setting b to 5 first trims the ids to
// [a], then appends b and stores 5 at index 1.
void PlayerOptionsData::UpdateOption(const std::string& id, int value) {
    // A damaged save may hold lists of different lengths; only the pairs count.
    additionalIds.resize(std::min(additionalIds.size(), additionalValues.size()));
    const size_t index = std::ranges::find(additionalIds, id) - additionalIds.begin();
    if (index == additionalIds.size()) additionalIds.push_back(id);
    // Matches the lengths again, making room for a new id or dropping values that have no id.
    additionalValues.resize(additionalIds.size());
    additionalValues[index] = value;
}

std::optional<int> PlayerOptionsData::GetOption(const std::string& id) const {
    const size_t index = std::ranges::find(additionalIds, id) - additionalIds.begin();
    if (index >= additionalIds.size() || index >= additionalValues.size()) return std::nullopt;
    return additionalValues[index];
}

PlayerOptions::PlayerOptions(FeatureManager& featureManager)
    : m_stateSaveContainer(StateSaveContainer<PlayerOptionsData>::CreateWithKey("options", featureManager)) {}

void PlayerOptions::Init() {
    m_stateSaveContainer->LoadState();
    // Options registered before Init hold only their defaults until this point, as the record was
    // not loaded yet.
    for (PlayerOption& option : m_registeredOptions) TakeStoredValue(option);
    m_isIntited = true;
}

void PlayerOptions::SetSoundEffects(bool enabled) {
    State().soundEffects = StateOf(enabled);
    OnSetOptionSoundEffects(enabled);
    SaveOptions();
}

void PlayerOptions::SetMusic(bool enabled) {
    State().music = StateOf(enabled);
    OnSetOptionMusic(enabled);
    SaveOptions();
}

void PlayerOptions::SetNotifications(NotificationState state) {
    State().notifications = state;
    OnSetOptionNotifications(state);
    SaveOptions();
}

// Registering does not write the default to the record. A second entry with the same id would stay
// hidden behind the first, which lookups find.
void PlayerOptions::RegisterPlayerOption(const std::string& id, int defaultValue) {
    m_registeredOptions.push_back({id, defaultValue});
    if (m_isIntited) TakeStoredValue(m_registeredOptions.back());
}

// Without a stored value the option keeps what it has, which for a new one is its default.
void PlayerOptions::TakeStoredValue(PlayerOption& option) const {
    option.value = State().GetOption(option.id).value_or(option.value);
}

int PlayerOptions::GetCustomOptionInt(const std::string& id) const {
    const PlayerOption* option = FindRegistered(m_registeredOptions, id);
    return option ? option->value : 0;
}

void PlayerOptions::SetCustomOption(const std::string& id, int value) {
    PlayerOption* option = FindRegistered(m_registeredOptions, id);
    if (!option) return;
    option->value = value;
    // Entry and record are both updated before the event, so a listener that reads the option sees
    // the new value.
    State().UpdateOption(id, value);
    option->OnChangedEvent(id);
    SaveOptions();
}

float PlayerOptions::GetProgressOfOptionRange(const OptionDefine& define) const {
    return define.GetAsProgress(GetCustomOptionInt(define));
}

void PlayerOptions::RegisterCustomOptionEvent(const std::string& id, Action<const std::string&> action) {
    // An unknown id is passed over without the error that reading or setting it logs, so the
    // option must be registered first.
    if (PlayerOption* option = Find(m_registeredOptions, id)) option->OnChangedEvent += std::move(action);
}

void PlayerOptions::UnregisterCustomOptionEvent(const std::string& id, const Action<const std::string&>& action) {
    if (PlayerOption* option = Find(m_registeredOptions, id)) option->OnChangedEvent -= action;
}
