/*
 * Keeps a list of default-name terms with the player's name for each, and saves it through a state
 * container. Init creates that container, so it must run before names are read or set. An edit
 * takes two calls: the key is set first, then the name, which is cleaned and stored under it.
 * Merging from the cloud in any mode but replacement runs the same two steps for each entry.
 */
#include "game/names/CustomNameManager.h"
#include "game/Game.h"
#include "minigames/achievements/AchievementManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Utf.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/StateSaveContainer.h"
#include "ui/localisation/StringTable.h"

namespace {

// An empty string has no character to fail the test, so it counts as blank.
bool IsBlank(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        if (!Utf::IsWhiteSpace(Utf::Next(text, at))) return false;
    }
    return true;
}

}  // namespace

void CustomNameEntry::Describe(Fields& fields) {
    fields("m_defaultName", m_defaultName);
    fields("m_customName", m_customName);
}

void CustomNameSaves::Describe(Fields& fields) { fields("m_savedNames", m_savedNames); }

std::string CustomNameSaves::GetCustomName(const std::string& defaultName) const {
    for (const CustomNameEntry& entry : m_savedNames) {
        if (entry.m_defaultName == defaultName) return entry.m_customName;
    }
    return "";
}

void CustomNameSaves::SetCustomName(const std::string& defaultName, const std::string& customName) {
    bool known = false;
    for (CustomNameEntry& entry : m_savedNames) {
        if (entry.m_defaultName != defaultName) continue;
        known = true;
        // For a known key the place in the list stays and only the name changes.
        if (!customName.empty()) entry.m_customName = customName;
    }
    if (!known) m_savedNames.push_back({defaultName, customName});
}

void CustomNameSaves::RemoveCustomName(const std::string& defaultName) {
    const auto found = std::ranges::find(m_savedNames, defaultName, &CustomNameEntry::m_defaultName);
    if (found != m_savedNames.end()) m_savedNames.erase(found);
}

// Defined here because the header only declares the container template, and destroying the unique
// pointer needs the full type.
CustomNameManager::CustomNameManager() = default;
CustomNameManager::~CustomNameManager() = default;

void CustomNameManager::Init() {
    m_stateSaveContainer = StateSaveContainer<CustomNameSaves>::CreateWithKey(SAVE_KEY, GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
}

std::string CustomNameManager::CleanString(const std::string& value) {
    // Works on whole code points, since the characters to drop take several bytes in UTF-8. They
    // go from the middle too: " Red", a no-break space, "Fin" and a line break become "RedFin".
    std::u32string kept;
    for (char32_t character : Utf::ToUtf32(value)) {
        if (character != U'\u200B' && character != U'\u00A0' && character != U'\r' && character != U'\n') {
            kept.push_back(character);
        }
    }
    // Trimming follows the removal, so spaces that stood behind a dropped character are caught.
    // For text that is all white space both ends meet and the result is empty.
    size_t first = 0, last = kept.size();
    while (first < last && Utf::IsWhiteSpace(kept[first])) ++first;
    while (last > first && Utf::IsWhiteSpace(kept[last - 1])) --last;
    return Utf::FromUtf32(std::u32string_view(kept).substr(first, last - first));
}

void CustomNameManager::SetCustomSetName(const std::string& customName) {
    const std::string cleaned = CleanString(customName);
    CustomNameSaves& names = GetCustomNames();
    if (IsBlank(cleaned)) {
        names.RemoveCustomName(m_defaultName);
    } else if (cleaned != StringTable::Localise(m_defaultName)) {
        names.SetCustomName(m_defaultName, cleaned);
        if (Game::Instance() && Game::Achievements())
            Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::PELLUNA_RENAME, 1);
    }
    m_stateSaveContainer->SaveState();
}

std::string CustomNameManager::GetCustomSetNameIfExists(const std::string& defaultName) {
    if (defaultName.empty()) return "";
    std::string stored = GetCustomNames().GetCustomName(defaultName);
    // Blankness is judged on a cleaned copy, but a name that passes is returned exactly as stored.
    if (IsBlank(CleanString(stored))) return StringTable::Localise(defaultName);
    return stored;
}

CustomNameSaves& CustomNameManager::GetCustomNames() { return m_stateSaveContainer->State(); }

void CustomNameManager::MergeStateFromCloud(const CustomNameSaves* state, MergeType mergeType) {
    if (!state || !m_stateSaveContainer) return;
    if (mergeType == MergeType::REPLACE) {
        Logging::LogIfDebug("Custom Names - Replacing custom names with cloud version");
        // Only the names are carried over; the fresh object keeps its own defaults for whatever
        // the base class holds.
        CustomNameSaves replacement;
        replacement.m_savedNames = state->m_savedNames;
        m_stateSaveContainer->ReplaceState(std::move(replacement));
        return;
    }
    // The loop walks a copy because setting a name can add to or erase from the live list, which
    // would break the iteration if the argument were that same list.
    const std::vector<CustomNameEntry> entries = state->m_savedNames;
    for (const CustomNameEntry& entry : entries) {
        // Names under other keys stay. With A as "Rex" here and A as "Max", B as "Sun" in the
        // cloud, the result is A "Max" and B "Sun". A blank cloud name clears the local one.
        m_defaultName = entry.m_defaultName;
        SetCustomSetName(entry.m_customName);
    }
}
