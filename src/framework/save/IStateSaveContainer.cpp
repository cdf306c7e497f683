/*
 * Moves one record between memory and the save, whatever the record's type, through Record() and
 * ResetRecord(). Subscribe finds the store and ties loading, saving and support data to the game's
 * events. Until a load or a replacement sets m_isLoaded, saving and support gathering do nothing
 * and access to the record throws.
 */
#include "framework/save/IStateSaveContainer.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/save/IGameSave.h"
#include "framework/save/SavedText.h"
#include "framework/save/StateSaveBase.h"
#include "framework/save/StateSaveFeatureSettings.h"

namespace {

/// Support data is uploaded and mailed, so these fields are blanked in it, whichever record has them.
constexpr const char* SECRET_FIELDS[] = {"m_currentToken"};

}  // namespace

bool IStateSaveContainer::NamesSaveKey(const StateSaveFeatureSettings* settings) {
    if (!settings) {
        Logging::LogError(
            "No settings loaded so save container could not be created, if you are extending StateSaveFeatureBase make "
            "sure your base.LoadSettings() is called AFTER your settings load in your concrete class");
    } else if (settings->saveKey.empty()) {
        Logging::LogError("No name supplied for saveKey so save container could not be created");
    }
    return settings && !settings->saveKey.empty();
}

bool IStateSaveContainer::Subscribe(FeatureManager& featureManager) {
    // Must succeed before the listeners are added, since loading and saving use m_gameSave without
    // a null check.
    if (!featureManager.GetRequiredSharedProperty(SharedFeatureKeys::GAME_SAVE, m_gameSave)) return false;

    using namespace GameFeatureEventTypes;
    featureManager.ListenForGameFeatureEvent(OnGameSaved, {this, &IStateSaveContainer::SaveState});
    featureManager.ListenForGameFeatureEvent(OnGameReloaded, {this, &IStateSaveContainer::LoadState});
    featureManager.ListenForGameFeatureEvent(OnSupportSaveDataGather,
                                             {this, &IStateSaveContainer::OnSupportDataGather});
    Logging::LogAlways("StateSaveContainer: Creating container for '{}'", m_key);
    return true;
}

void IStateSaveContainer::LoadState() {
    // Starts from the defaults, so nothing of the former record survives a reload.
    ResetRecord();
    const std::string text = m_gameSave->GetStringValue(m_key);
    // An empty text is a record not yet saved, unless it was not empty when written.
    const bool intact = m_gameSave->IsIntact(m_key);
    if ((!text.empty() || !intact) && !(intact && SavedText::ReadsWhole(text, Record()))) {
        // A failed read may already have filled some fields.
        ResetRecord();
        // Each backup is tried on a fresh record, and the one that reads stays in place. That is
        // why only the presence of the returned text matters below.
        const auto reads = [this](const std::string& copy) {
            ResetRecord();
            return SavedText::ReadsWhole(copy, Record());
        };
        if (!m_gameSave->SetDamagedAside(m_key, reads)) ResetRecord();
    }
    m_isLoaded = true;
}

void IStateSaveContainer::SaveState() {
    if (!m_isLoaded) return;
    // A damaged record's text stays where it was until the player has been told.
    if (m_gameSave->IsHeld(m_key)) return;
    // Runs before the record is turned into JSON, so that what it copies into the fields is saved
    // too.
    Record().OnBeforeSave();
    // With an empty key nothing is stored, though both hooks still run.
    if (!m_key.empty()) m_gameSave->SetJsonStringValue(m_key, Record());
    Record().OnAfterSave();
}

StateSaveBase& IStateSaveContainer::GetStateObject() {
    RequireLoaded();
    return Record();
}

void IStateSaveContainer::RequireLoaded() const {
    if (!m_isLoaded) throw std::logic_error("StateSaveContainer: '" + m_key + "' is used before it was loaded");
}

void IStateSaveContainer::OnSupportDataGather(GatherSaveDataArgs& args) {
    if (!m_isLoaded) return;
    // The secrets are blanked in a copy; the live record keeps them.
    Json copy = Records::ToValue(Record());
    for (const char* secret : SECRET_FIELDS) {
        if (Json* field = copy.Find(secret)) *field = "";
    }
    // try_emplace leaves an existing entry as it is, so the first record under a key wins.
    if (!args.entries.try_emplace(m_key, copy.Dump()).second) {
        Logging::LogError("StateSaveContainer: failed to add support data entry for '{}'. It already has one", m_key);
    }
}
