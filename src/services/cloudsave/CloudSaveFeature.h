#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/save/StateSaveContainer.h"
#include "services/cloudsave/CloudSaveData.h"
#include "services/cloudsave/CloudSaveSettings.h"
#include "services/cloudsave/CloudSaveState.h"

class CloudSaveDataSource;
enum class DialogResult;

/// Keeps the player's progress as cloud records in the saved games of the signed-in account, with a copy of each in
/// a local cache, so that a new device or a fresh install can have it back. It lists and loads the account's records
/// one by one, compares each with its local copy, settles or raises conflicts, writes the current record at save
/// points and restores a record the player picks. It never calls the game: it asks the game's queries and speaks on
/// the feature bus.
///
/// A failed read or write loses nothing: a record whose cloud copy could not be read is not written until a later
/// listing reads it, and the last save time moves only when the service has the record.
class CloudSaveFeature : public GameFeature {
public:
    static constexpr int NOT_READY_FOR_RESTORE = -1;
    static constexpr int TAG_FOR_DELETE = -1;
    static constexpr float CHECK_FOR_LAST_SAVE_TIMEOUT = 5.0f;  ///< Seconds.
    static constexpr const char* LOCAL_RECORDS_FILE_STORE_NAME = "LocalCloudRecordsCache";
    /// Where the texts of cloud copies that did not read are kept, in the persistent folder.
    static constexpr const char* DAMAGED_COPIES_FOLDER = "DamagedCloudCopies";
    static constexpr const char* LOCAL_RECORDS_FILE_STORE_EXTENSION = ".cloud";
    static constexpr const char* DELETED_FILE_DESC = "*deleted*";

    enum class CloudStatusDisplayMode {
        SHOW_RESTORE_BUTTON = 0,
        HIDE_RESTORE_BUTTON = 1,
        NOTHING_TO_RESTORE = 2,
        SKIP_TO_RESTORE = 3
    };

    /// The two copies of one record that differ. Resolved once either is empty.
    struct CloudSaveConflict {
        std::string saveKey;
        std::shared_ptr<CloudSaveData> localSave;
        std::shared_ptr<CloudSaveData> cloudSave;

        bool IsResolved() const { return !localSave || !cloudSave; }
        void MarkResolved() {
            localSave.reset();
            cloudSave.reset();
        }
    };

    using RecordAction = Action<std::shared_ptr<CloudSaveData>>;

    explicit CloudSaveFeature(::FeatureManager& featureManager);
    ~CloudSaveFeature() override;

    bool LoadSettings() override;
    void Init() override;

    virtual void PlatformSetupDataSource() = 0;
    virtual bool AreSavesSynced() const;
    virtual void ImportSaveData(const std::string& recordId, const std::string& data, RecordAction onComplete);
    /// Writes a record to the service and the local cache. `onWritten` hears whether the service has it; a record that
    /// is not written at all is answered false at once.
    virtual void SaveData(const std::string& key, const std::string& data, std::optional<std::string> description,
                          RecordAction onComplete = {}, Action<bool> onWritten = {});
    /// Signed in to the service.
    virtual bool IsReady() const = 0;
    virtual void OnCloudSaveStatusRequest(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    virtual bool DoesProviderRestoreFromFreshData() const = 0;
    virtual bool IsReadyForRestore() const;
    virtual void RestoreFromFreshData(std::shared_ptr<CloudSaveData> record) { RestoreSave(record); }
    virtual Sequence CoCheckAndRestoreLastSave();
    virtual void OnGamesSyncedResult(bool ok);
    virtual Sequence CoLoadSaveKey(std::string key);
    virtual Sequence CoLoadAllKeys();
    virtual std::vector<std::string> GetAllSaveGames() const;
    virtual void OnSaveLoaded(const std::string& key, const std::optional<std::string>& data, bool isNewFromCloud);
    virtual void OnSaveLoaded(const std::string& key, std::shared_ptr<CloudSaveData> record, bool isNewFromCloud);
    virtual void OnReadyForCloudUpdate(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    virtual void OnSyncComplete();
    virtual std::shared_ptr<CloudSaveData> GetCloudSaveData(const std::string& json) const;
    /// Builds and writes the current record; `onWritten` hears whether the service has it.
    virtual void SaveCloudSaveDataEntry(int64_t timestamp, Action<bool> onWritten = {});
    virtual void RemoveRecord(std::shared_ptr<CloudSaveData> record);
    virtual void UIClickedCloudButton();
    virtual bool DoRestorePrompts();
    virtual Sequence CoWaitForCloudSync();

    // The records.

    CloudSaveState& State() { return m_saveStateContainer->State(); }
    const CloudSaveSettings& Settings() const { return *m_settings; }
    bool HasCloudRecords() const { return m_cloudRecords && !m_cloudRecords->empty(); }
    bool HasPendingLoads() const { return !m_pendingFileLoads.empty(); }
    bool HasSynced() const { return m_cloudRecords && !HasPendingLoads(); }
    bool IsDataSourceSynced() const { return m_dataSourceSynced; }
    bool IsSyncing() const { return m_pendingSync; }
    bool CanShowSelector() const { return HasCloudRecords() || HasPendingLoads() || m_pendingSync; }
    bool IsCurrentRecordStandAlone();
    int CurrentRestoreIndex() const { return m_currentRestoreIndex; }
    void SetCurrentRestoreIndex(int index);
    void SyncCloudData();
    void AddToCloudRecords(std::shared_ptr<CloudSaveData> record);
    std::vector<std::string> GetSavedGames() const;
    std::shared_ptr<CloudSaveData> GetRecord(const std::string& id) const;
    bool HasRecordId(const std::string& id) const { return GetRecord(id) != nullptr; }
    /// Copies of the known records' pointers, in list order.
    std::vector<std::shared_ptr<CloudSaveData>> Records() const;
    void Save();
    bool IsReadyForCloudSave() const;
    void LoadCurrentSave() {}
    bool IsCloudUpdatesSupported() const { return m_settings->cloudSaveMode == CloudSaveMode::ALLOW_UPDATE_FROM_CLOUD; }
    void RestoreSave(std::shared_ptr<CloudSaveData> record);
    void AddConflict(const std::string& key, std::shared_ptr<CloudSaveData> cloud,
                     std::shared_ptr<CloudSaveData> local);
    void ResolveConflict(const std::string& key, std::shared_ptr<CloudSaveData> record);
    /// The first for the record, resolved or not.
    CloudSaveConflict* GetConflict(const std::string& recordId);
    const std::deque<CloudSaveConflict>& Conflicts() const { return m_conflicts; }
    Sequence CoLoadNextQueuedKey();
    void CancelPendingLoad(const std::string& key) { m_pendingFileLoads.erase(key); }
    /// Whether a cloud copy of this record failed to read in the latest listing, so that writing it could lose
    /// progress.
    bool IsWriteBlocked(const std::string& key) const { return m_unreadRecords.contains(key); }
    /// Saves the current record now when the game is ready and the service signed in; `onWritten` hears whether the
    /// service has it (false at once when nothing was written).
    void TriggerSaveToCloud(Action<bool> onWritten = {});
    std::vector<std::shared_ptr<CloudSaveData>> GetSortedCloudRecords();
    void ApplyNewData(std::shared_ptr<CloudSaveData> record, MergeType mergeType);
    std::shared_ptr<CloudSaveData> BuildCloudSaveData(int64_t timestamp);
    void StartNewRecord();
    bool IsCloudStateOk() const { return IsReady(); }
    int64_t GetLastCloudSaveTimestamp() { return State().lastCloudSave; }
    std::string GetSaveSelectDialogResourceId() const { return m_settings->dialogResourceId; }
    std::string GetConflictResolutionDialogResourceId() const { return m_settings->conflictDialogResourceId; }

    // The prompts.

    void ShowCloudStatusPrompt();
    void ShowNoCloudSavesDialog();
    void DoWarningPrompt();
    bool NeedsCloudSaveWarning();
    void RecursiveShowRestorePrompts();
    void ShowScrollingSaveSelector();
    std::shared_ptr<CloudSaveData> GetCurrentRestoreRecord() const;
    void NextRestoreRecord();
    int GetCurrentRestorePage() const { return m_currentRestorePage; }
    void NextRestorePage();
    void TriggerCloudSavePrompts();
    void DoConflictResolution(Action<> onFinished);
    Sequence CoCheckForConflictOnCurrentRecord();
    Sequence CoCheckForConflictOnRecord(std::string recordId, Action<bool> onComplete);

protected:
    CloudSaveDataSource* DataSource() const { return m_cloudSaveDataSource.get(); }

    std::unique_ptr<CloudSaveDataSource> m_cloudSaveDataSource;

private:
    void OnGameSaved(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void OnCloudSavePointTriggered(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void ProcessCloudSaveTriggered(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void OnGameLoaded(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    void OnLocalFileLoaded(const std::string& key, std::optional<std::string> text);
    void OnCloudCopyLoaded(const std::string& key, std::shared_ptr<CloudSaveData> local, bool localUnreadable,
                           std::optional<std::string> text);
    /// Keeps the text of a cloud copy that does not read, before a save writes a sound one over it, in
    /// DAMAGED_COPIES_FOLDER of the persistent folder as the record's id with ".json"; one of the same text is kept
    /// once.
    static void KeepDamagedCopy(const std::string& key, const std::string& text);
    void ReplaceOrAppend(std::shared_ptr<CloudSaveData> record);
    void DoConflictResolutionNext(Action<> onFinished);
    void OnDialogResult(DialogResult result);
    /// Whether this device's save came back from a backup and the current record's cloud copy has not been looked at
    /// since: until it has, this device may be behind it, and saves to it wait.
    bool AwaitsNewerCopyCheck() const;
    /// The account's newest record whose user is this game's, if any.
    std::shared_ptr<CloudSaveData> NewestRecordOfThisGame();
    /// After a save brought back from a backup, once the game has loaded: a cloud copy of the current record saved
    /// later than the game now played knows progress that the backup lost, and is offered to the player as a conflict
    /// with the game as it stands. `last` ends the wait when the listing had no such copy.
    void OfferNewerCloudCopy(bool last);

    Ref<CloudSaveSettings> m_settings;
    std::unique_ptr<StateSaveContainer<CloudSaveState>> m_saveStateContainer;
    std::optional<std::vector<std::shared_ptr<CloudSaveData>>> m_cloudRecords;
    std::map<std::string, std::string> m_pendingFileLoads;
    std::deque<std::string> m_loadQueue;
    std::deque<CloudSaveConflict> m_conflicts;
    /// Records the latest listing named whose cloud copy could not be read.
    std::set<std::string> m_unreadRecords;
    bool m_pendingSync = false;
    bool m_dataSourceSynced = false;
    bool m_syncingFromMenu = false;
    bool m_wasSavePointTiggered = false;
    bool m_savePointListening = false;
    bool m_hasTriedToSave = false;
    bool m_gameLoaded = false;
    bool m_newerCopyChecked = false;
    /// The load under way has its answer.
    bool m_keyLoaded = false;
    /// Answers to the loads of an earlier listing are ignored.
    int m_loadGeneration = 0;
    SequenceHandle m_loadAll;
    int m_currentRestoreIndex = NOT_READY_FOR_RESTORE;
    int m_currentRestorePage = -1;
    DateTime m_syncStart;
    bool m_initialised = false;
};
