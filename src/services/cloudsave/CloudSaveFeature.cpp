/*
 * Keeps the game's progress in step with the account's saved games, with a local file store as
 * cache. A listing fills a queue of keys; each key's local and cloud copies are read, compared,
 * and end as an entry in m_cloudRecords or as a conflict. Save points lead the other way: the game
 * builds a record, which is sent to the service and the cache. The game itself is reached through
 * queries and events. LoadSettings must have supplied the state container before code that uses
 * State() runs, and m_loadGeneration tells current load answers from outdated ones.
 */
#include "services/cloudsave/CloudSaveFeature.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sequence/Scheduler.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/JsonFileHandler.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveHealth.h"
#include "services/cloudsave/CloudSaveDataSource.h"
#include "services/cloudsave/CloudSaveTimes.h"
#include "ui/OrvexUI.h"

namespace {

namespace Events = GameFeatureEventTypes;
namespace Cloud = GameFeatureEventTypes::Cloud;
namespace Queries = GameQueryKeys::Cloud;
constexpr const char* STORE = CloudSaveFeature::LOCAL_RECORDS_FILE_STORE_NAME;

Orvex::FileManager& LocalStore() { return GameOrvex::FileManager(); }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CloudSaveFeature::CloudSaveFeature(::FeatureManager& featureManager) : GameFeature(featureManager) {}

CloudSaveFeature::~CloudSaveFeature() {
    // Init sets the flag as its last step, so a feature that was not fully started has nothing to
    // take back. The four calls below mirror the registrations in Init; a listener added there
    // needs its removal here.
    if (!m_initialised) return;
    ::FeatureManager& features = FeatureManager();
    features.StopListeningForGameFeatureEvent(Events::OnGameSaved, {this, &CloudSaveFeature::OnGameSaved});
    features.StopListeningForGameFeatureEvent(Cloud::OnCloudSavePointTriggered,
                                              {this, &CloudSaveFeature::OnCloudSavePointTriggered});
    features.StopListeningForGameFeatureEvent(Cloud::OnCloudSaveStatusRequest,
                                              {this, &CloudSaveFeature::OnCloudSaveStatusRequest});
    features.StopListeningForGameFeatureEvent(Cloud::OnGameReadyForCloudUpdate,
                                              {this, &CloudSaveFeature::OnReadyForCloudUpdate});
}

bool CloudSaveFeature::LoadSettings() {
    m_settings = FeatureManager().LoadSettings<CloudSaveSettings>(CloudSaveSettings::RESOURCE_PATH);
    m_saveStateContainer = StateSaveContainer<CloudSaveState>::CreateFromSettings(m_settings.Get(), FeatureManager());
    // Without a container there is no state to load, and the caller learns it from the false. Save
    // checks the same pointer, so a save event without a container does nothing.
    if (!m_saveStateContainer) return false;
    m_saveStateContainer->LoadState();
    return true;
}

void CloudSaveFeature::Init() {
    // The cache store is registered before the data source is set up and before any listener can
    // ask for a file, since later reads, writes and deletions all name this store.
    LocalStore().RegisterFileStore(STORE, std::make_shared<JsonFileHandler>(false), FileStoreType::Persistent,
                                   LOCAL_RECORDS_FILE_STORE_EXTENSION);
    PlatformSetupDataSource();
    m_hasTriedToSave = false;
    ::FeatureManager& features = FeatureManager();
    features.ListenForGameFeatureEvent(Events::OnGameSaved, {this, &CloudSaveFeature::OnGameSaved});
    features.ListenForGameFeatureEvent(Cloud::OnCloudSavePointTriggered,
                                       {this, &CloudSaveFeature::OnCloudSavePointTriggered});
    features.ListenForGameFeatureEvent(Cloud::OnCloudSaveStatusRequest,
                                       {this, &CloudSaveFeature::OnCloudSaveStatusRequest});
    features.ListenForGameFeatureEvent(Cloud::OnGameReadyForCloudUpdate,
                                       {this, &CloudSaveFeature::OnReadyForCloudUpdate});
    for (const char* query : {Queries::DeserialiseCloudSaveData, Queries::IsReadyForCloudSave,
                              Queries::ShouldRestoreLastSave, Queries::CloudUserId}) {
        features.HasRequiredQuery(query, "CloudSaveFeature");
    }
    m_initialised = true;
}

void CloudSaveFeature::OnGameSaved(const std::string&, EventSender, GameFeatureArgs&) { Save(); }

void CloudSaveFeature::Save() {
    if (m_saveStateContainer) m_saveStateContainer->SaveState();
}

bool CloudSaveFeature::IsReadyForCloudSave() const {
    return FeatureManager().QueryCustomGameData<bool>(Queries::IsReadyForCloudSave, false);
}

// Records.

bool CloudSaveFeature::AreSavesSynced() const { return !HasPendingLoads() && m_cloudRecords.has_value(); }

// Differs from AreSavesSynced, which is content with a list that exists, even an empty one: here
// HasCloudRecords must agree as well.
bool CloudSaveFeature::IsReadyForRestore() const { return HasCloudRecords() && !HasPendingLoads(); }

bool CloudSaveFeature::IsCurrentRecordStandAlone() {
    // The tests run from left to right: the list must exist and hold one entry before front() may
    // be called, and that entry must not be null before its id is read.
    return m_cloudRecords && m_cloudRecords->size() == 1 && m_cloudRecords->front() &&
           m_cloudRecords->front()->recordId == State().currentRecordId;
}

void CloudSaveFeature::SetCurrentRestoreIndex(int index) {
    Log::Info("{}: Setting {} to {} (was {})", "CloudSaveFeature", "m_currentRestoreIndex", index,
              m_currentRestoreIndex);
    m_currentRestoreIndex = index;
}

void CloudSaveFeature::AddToCloudRecords(std::shared_ptr<CloudSaveData> record) {
    // An absent list means that no listing has filled it yet, and an empty one that nothing was
    // found, so the list is created only when a record arrives. The record is appended without a
    // look for its id; ReplaceOrAppend is the one to use when the id may already be there.
    if (!m_cloudRecords) m_cloudRecords.emplace();
    m_cloudRecords->push_back(std::move(record));
}

std::vector<std::string> CloudSaveFeature::GetSavedGames() const {
    return m_cloudSaveDataSource ? m_cloudSaveDataSource->GetSaveGames() : std::vector<std::string>();
}

std::shared_ptr<CloudSaveData> CloudSaveFeature::GetRecord(const std::string& id) const {
    if (!m_cloudRecords) return nullptr;
    for (const auto& record : *m_cloudRecords) {
        if (record && record->recordId == id) return record;
    }
    return nullptr;
}

std::vector<std::shared_ptr<CloudSaveData>> CloudSaveFeature::Records() const {
    // The vector is a copy but its records are shared: removing an entry from it leaves the
    // feature's list alone, while changing a record changes it for everyone.
    return m_cloudRecords ? *m_cloudRecords : std::vector<std::shared_ptr<CloudSaveData>>();
}

std::vector<std::shared_ptr<CloudSaveData>> CloudSaveFeature::GetSortedCloudRecords() {
    if (!m_cloudRecords) return {};
    // Sorts the member list itself, not just the returned copy. The smallest sort value comes
    // first, then the older save, and null entries go last; records given as value 3 at time 5,
    // value 1 at time 9 and value 3 at time 2 come out as 1 at 9, 3 at 2, 3 at 5. Two nulls
    // compare as equal, which keeps the ordering valid for the sort.
    std::stable_sort(m_cloudRecords->begin(), m_cloudRecords->end(), [](const auto& a, const auto& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        if (a->GetSortValue() != b->GetSortValue()) return a->GetSortValue() < b->GetSortValue();
        return a->timestamp < b->timestamp;
    });
    return *m_cloudRecords;
}

std::shared_ptr<CloudSaveData> CloudSaveFeature::GetCloudSaveData(const std::string& json) const {
    if (json.empty()) return nullptr;
    // The game knows the concrete record type, so it does the reading through a query. An
    // exception and a missing answer both end as null, so callers have a single failure to test
    // for, and one damaged record does not stop the loading of the others.
    try {
        const StringEventArgs args(json);
        auto record = FeatureManager().QueryCustomGameData<std::shared_ptr<CloudSaveData>>(
            Queries::DeserialiseCloudSaveData, nullptr, &args);
        if (!record) {
            Log::Error(
                "CloudSaveFeature: Failed to get custom CloudSaveData, have you forgoten to impliment "
                "'DeserialiseCloudSaveData' custom query or is it returning the correct type CloudSaveData?");
        }
        return record;
    } catch (const std::exception& error) {
        Log::Error("CloudSaveFeature: Invalid dataz supplied to GetCloudSaveData: {}", error.what());
        return nullptr;
    }
}

// Listing.

void CloudSaveFeature::SyncCloudData() {
    // One listing at a time: a second request while the first is unanswered is dropped, not
    // queued.
    if (!IsReady() || m_pendingSync || !m_cloudSaveDataSource) return;
    // From here until the listing succeeds there is no list at all, so AreSavesSynced answers
    // false in between.
    m_cloudRecords.reset();
    // The loads of the earlier listing end here: their answers would fill the list this one just dropped.
    ++m_loadGeneration;
    m_loadAll.Stop();
    m_syncStart = WallClock::LocalNow();
    m_pendingSync = true;
    m_cloudSaveDataSource->SyncData({this, [this](bool ok) {
                                         // Cleared before the result is handled, so that whatever
                                         // the handling sets off may ask for a new listing without
                                         // being turned away by the guard above.
                                         m_pendingSync = false;
                                         OnGamesSyncedResult(ok);
                                     }});
}

void CloudSaveFeature::OnGamesSyncedResult(bool ok) {
    m_dataSourceSynced = true;
    if (!ok) {
        Log::Warning("CloudSaveFeature: Failed to sync cloud data");
        if (m_syncingFromMenu) {
            // The player asked; the blocker must not stay up, and the status prompt tells what is known.
            m_syncingFromMenu = false;
            GameOrvex::OrvexUI()->HideWaitingBlocker();
            ShowCloudStatusPrompt();
        }
        return;
    }
    Log::Info("CloudSaveFeature: Cloud data synced with source, loading saves...");
    // The state of the previous listing goes as a whole, conflicts and unread marks included: the
    // keys are about to be read again, and each read decides anew whether its record conflicts or
    // could not be read.
    m_pendingFileLoads.clear();
    m_loadQueue.clear();
    m_conflicts.clear();
    m_unreadRecords.clear();
    ++m_loadGeneration;
    for (const std::string& id : GetAllSaveGames()) {
        // The map holds the keys still to be settled, and the queue holds the order in which they
        // are read. A key leaves the queue when its load starts, but leaves the map only when its
        // record has been dealt with.
        m_pendingFileLoads[id] = id;
        m_loadQueue.push_back(id);
    }
    // Created even when no keys were found, so that an account without saves counts as synced and
    // not as still unlisted.
    m_cloudRecords.emplace();
    m_loadAll.Stop();
    m_loadAll = Scheduler::Run(CoLoadAllKeys());
}

std::vector<std::string> CloudSaveFeature::GetAllSaveGames() const {
    // Joins the service's names with those of the local files, each name from the cache added only
    // if absent. A record that exists only on this device is therefore loaded and compared too.
    std::vector<std::string> ids = GetSavedGames();
    for (const std::string& local : LocalStore().GetAllLocalFiles(STORE)) {
        if (std::find(ids.begin(), ids.end(), local) == ids.end()) ids.push_back(local);
    }
    if (const std::optional<std::string> last =
            m_cloudSaveDataSource ? m_cloudSaveDataSource->GetLastSavedRecordId() : std::nullopt) {
        if (const auto found = std::find(ids.begin(), ids.end(), *last); found != ids.end()) {
            Log::Info("CloudSaveFeature: Found last save {}. moving to top of load order", *last);
            // Moves the last saved record to the front and keeps the order of the others: A, B, C
            // with C saved last becomes C, A, B. CoLoadAllKeys loads the first key ahead of the
            // rest, so this choice decides which record is known earliest. A last id that is not
            // in the list changes nothing.
            std::rotate(ids.begin(), found, found + 1);
        }
    }
    return ids;
}

void CloudSaveFeature::OnSyncComplete() {
    // For a listing the player asked for, the blocker is taken down before the status request goes
    // out, so that the answer to it does not appear beneath the blocker.
    if (m_syncingFromMenu) {
        GameOrvex::OrvexUI()->HideWaitingBlocker();
        FeatureManager().BroadcastGameFeatureEvent(Cloud::OnCloudSaveStatusRequest, this);
    }
    const double seconds = (WallClock::LocalNow() - m_syncStart).TotalSeconds();
    Log::Info("{}: Cloud data sync complete, took {} seconds. {} records loaded", "CloudSaveFeature", seconds,
              m_cloudRecords ? m_cloudRecords->size() : 0);
    FeatureManager().BroadcastGameFeatureEvent(Cloud::OnCloudSaveDataSynced, this);
}

// Loading.

Sequence CloudSaveFeature::CoLoadAllKeys() {
    // Only the first key is read ahead of the game-loaded event; the others wait so that the most
    // recent record is available early without the whole list being read during start-up.
    co_await CoLoadNextQueuedKey();
    m_gameLoaded = false;
    FeatureManager().ListenForEventOneShot(Events::OnGameLoaded, {this, &CloudSaveFeature::OnGameLoaded});
    co_await Until([this] { return m_gameLoaded; });
    // The first record may already be the one a restored backup should be compared with. This pass
    // is not final: if that record is missing, the check stays open and is repeated as more
    // arrive.
    OfferNewerCloudCopy(false);
    while (!m_loadQueue.empty()) co_await CoLoadNextQueuedKey();
    // Now the queue is empty, so a record still not found will not come from this listing, and the
    // check may close.
    OfferNewerCloudCopy(true);
    if (!HasPendingLoads()) {
        Log::Info("CloudSaveFeature: no pending file loads");
        OnSyncComplete();
    }
}

void CloudSaveFeature::OnGameLoaded(const std::string&, EventSender, GameFeatureArgs&) { m_gameLoaded = true; }

Sequence CloudSaveFeature::CoLoadNextQueuedKey() {
    if (m_loadQueue.empty()) co_return;
    const std::string key = m_loadQueue.front();
    m_loadQueue.pop_front();
    // A key may have been settled between queueing and its turn; if it has left the map, reading
    // it again would be wasted work. The coroutine then ends without waiting.
    if (m_pendingFileLoads.contains(key)) co_await CoLoadSaveKey(key);
}

Sequence CloudSaveFeature::CoLoadSaveKey(std::string key) {
    Log::Info("CloudSaveFeature: save game {} started loading", key);
    // The flag is shared by all loads, which works because CoLoadAllKeys awaits one key before it
    // starts the next. Running two of these at once would let one answer release both.
    m_keyLoaded = false;
    // Captured by the answers below. If another listing has begun meanwhile, the numbers differ
    // and the answer is dropped, so it can neither fill the new list nor release the wait of a
    // newer load.
    const int generation = m_loadGeneration;
    // With a local file both copies are needed, so the cloud read starts only after the file has
    // been read and OnCloudCopyLoaded ends the wait. Without one, the cloud text alone decides.
    if (LocalStore().HasFile(STORE, key)) {
        Log::Info("CloudSaveFeature: Found local file for {}...", key);
        LocalStore().LoadFileAsync<std::string>(
            STORE, key, {this, [this, key, generation](std::optional<std::string> text, const std::string&) {
                             if (generation == m_loadGeneration) OnLocalFileLoaded(key, std::move(text));
                         }});
    } else {
        // Noted before the read, because a missing text means different things: for a listed name
        // the read failed and the key is marked unread, while for an unlisted name there was
        // nothing to read.
        const bool listed = Contains(GetSavedGames(), key);
        m_cloudSaveDataSource->LoadSaveData(key,
                                            {this, [this, key, generation, listed](std::optional<std::string> text) {
                                                 if (generation != m_loadGeneration) return;
                                                 m_keyLoaded = true;
                                                 if (!text && listed) m_unreadRecords.insert(key);
                                                 OnSaveLoaded(key, text, true);
                                             }});
    }
    co_await Until([this] { return m_keyLoaded; });
}

void CloudSaveFeature::OnLocalFileLoaded(const std::string& key, std::optional<std::string> text) {
    // A missing file text and a text that does not parse are treated alike. Either way the cloud
    // is still asked, since its copy may stand in for the unusable local one.
    std::shared_ptr<CloudSaveData> local = text ? GetCloudSaveData(*text) : nullptr;
    const bool localUnreadable = !local;
    Log::Info("CloudSaveFeature: Local file loaded for {}, loading form cloud data source...", key);
    const int generation = m_loadGeneration;
    m_cloudSaveDataSource->LoadSaveData(
        key, {this, [this, key, local, localUnreadable, generation](std::optional<std::string> cloudText) {
                  if (generation == m_loadGeneration)
                      OnCloudCopyLoaded(key, local, localUnreadable, std::move(cloudText));
              }});
}

void CloudSaveFeature::OnCloudCopyLoaded(const std::string& key, std::shared_ptr<CloudSaveData> local,
                                         bool localUnreadable, std::optional<std::string> text) {
    m_keyLoaded = true;
    // The key may have been settled while the read was under way; its answer is then ignored. The
    // wait was released above all the same, otherwise the queue would stop here.
    if (!m_pendingFileLoads.contains(key)) return;
    Log::Info("CloudSaveFeature: Local file loaded from cloud data source for {}...", key);
    // A listed record whose read failed may be newer in the cloud than here: it is taken in, but not written over.
    if (!text && Contains(GetSavedGames(), key)) m_unreadRecords.insert(key);
    std::shared_ptr<CloudSaveData> cloud = text ? GetCloudSaveData(*text) : nullptr;
    if (text && !text->empty() && !cloud) KeepDamagedCopy(key, *text);
    // Four outcomes: an unusable local copy yields to whatever the cloud gave, an unusable cloud
    // copy leaves the local one in place, equal copies need no decision, and differing ones go to
    // AddConflict. The order matters, because the comparison reads both pointers and the first two
    // branches rule out nulls.
    if (localUnreadable) {
        OnSaveLoaded(key, cloud, true);
    } else if (!cloud) {
        OnSaveLoaded(key, local, false);
    } else if (CloudSaveData::CompareCloudData(*cloud, *local)) {
        OnSaveLoaded(key, cloud, false);
    } else {
        AddConflict(key, cloud, local);
    }
}

void CloudSaveFeature::KeepDamagedCopy(const std::string& key, const std::string& text) {
    // The key becomes part of a path, so a key that is not a plain file name is not kept.
    if (!Files::IsPlainName(key)) return;
    const std::filesystem::path folder = Platform::PersistentFolder() / DAMAGED_COPIES_FOLDER;
    const std::filesystem::path kept = folder / (key + ".json");
    try {
        // The same damaged text may come with each listing, so it is written only once. A
        // different text under the same key replaces the one kept before.
        if (Files::Exists(kept) && Files::Read(kept) == text) return;
        std::filesystem::create_directories(folder);
        Files::Write(kept, text);
        Log::Warning("CloudSaveFeature: the cloud copy of {} does not read; its text was kept as '{}'", key,
                     kept.string());
    } catch (const std::exception& error) {
        Log::Warning("CloudSaveFeature: the cloud copy of {} does not read, and could not be kept: {}", key,
                     error.what());
    }
}

void CloudSaveFeature::OnSaveLoaded(const std::string& key, const std::optional<std::string>& data,
                                    bool isNewFromCloud) {
    m_pendingFileLoads.erase(key);
    // With no text, or a text that does not parse, the key counts as settled and no record is
    // added. The record overload is not reached then, so it cannot delete a local file on this
    // path.
    if (!data || data->empty()) return;
    if (std::shared_ptr<CloudSaveData> record = GetCloudSaveData(*data)) OnSaveLoaded(key, record, isNewFromCloud);
}

void CloudSaveFeature::OnSaveLoaded(const std::string& key, std::shared_ptr<CloudSaveData> record,
                                    bool isNewFromCloud) {
    // A null record or one marked as deleted ends here and takes the local file with it. This is
    // how a deletion made on another device reaches this cache: RemoveRecord writes the mark to
    // the service, and the next load finds it.
    if (!record || record->version == TAG_FOR_DELETE) {
        m_pendingFileLoads.erase(key);
        LocalStore().DeleteFile(STORE, key);
        return;
    }
    if (record->recordId.empty()) record->recordId = key;
    // A record taken in from the cloud that no resolution made counts as settled at its own save
    // time, so one saved at 5000 gets 5000. AddConflict weighs this value against the other copy's
    // save time.
    if (isNewFromCloud && record->conflictResolved == 0) record->conflictResolved = record->timestamp;
    m_pendingFileLoads.erase(key);
    if (!m_cloudRecords) m_cloudRecords.emplace();
    for (size_t i = 0; i < m_cloudRecords->size(); ++i) {
        auto& entry = (*m_cloudRecords)[i];
        if (!entry) {
            Log::Error(
                "{} {}: {}[{}] is null, skipping. This shouldn't happen and is likely a critical error. please "
                "investigate",
                "CloudSaveFeature", "OnSaveLoaded", "m_cloudRecords", i);
            continue;
        }
        if (entry->recordId == record->recordId) {
            // A record already in the list is replaced where it stands and no added event goes
            // out; that event is for ids the list did not hold.
            entry = record;
            if (!HasPendingLoads()) OnSyncComplete();
            return;
        }
    }
    m_cloudRecords->push_back(record);
    CloudSaveDataArgs args(record);
    FeatureManager().BroadcastGameFeatureEvent(Cloud::OnCloudSaveRecordAdded, this, args);
    // Before the game has loaded, its state is not ready for the comparison; CoLoadAllKeys makes
    // the first call itself once the event has come.
    if (m_gameLoaded) OfferNewerCloudCopy(false);
    if (!HasPendingLoads()) OnSyncComplete();
}

bool CloudSaveFeature::AwaitsNewerCopyCheck() const {
    return !m_newerCopyChecked && Platform::Saves().TookFromBackup();
}

void CloudSaveFeature::OfferNewerCloudCopy(bool last) {
    if (!AwaitsNewerCopyCheck()) return;
    if (State().currentRecordId.empty()) {
        // A backup from before the game's first save to the cloud names no record, though one may have been saved
        // since: that record is found by the game's user among all the account's records, once they are in.
        if (!last) return;
        m_newerCopyChecked = true;
        const std::shared_ptr<CloudSaveData> own = NewestRecordOfThisGame();
        if (!own) return;
        Log::Warning("CloudSaveFeature: the save came back from a backup older than its cloud record {}",
                     own->recordId);
        State().currentRecordId = own->recordId;
        State().currentCreatedTime = own->created;
        Save();
    }
    const std::string current = State().currentRecordId;
    const std::shared_ptr<CloudSaveData> copy = GetRecord(current);
    if (!copy) {
        // Not found yet: before the last pass the check stays open for records still to come, and
        // on the last one it closes, which lets ProcessCloudSaveTriggered write again.
        m_newerCopyChecked = last;
        return;
    }
    m_newerCopyChecked = true;
    const int64_t lastSave = State().lastCloudSave;
    // With a last save at 1000, a cloud copy dated 1000 holds nothing new and the check ends,
    // while one dated 5000 was written after the backup and is offered. A conflict already
    // recorded for this id puts the choice to the player anyway.
    if (GetConflict(current) || copy->timestamp <= lastSave) return;
    // The game as it stands, dated by its last save to the cloud, which is when the backup knew it; a backup from
    // before the record began is no later than the record's start.
    std::shared_ptr<CloudSaveData> here = BuildCloudSaveData(lastSave >= 0 ? lastSave : copy->created);
    if (!here) return;
    here->recordId = current;
    here->created = copy->created;
    here->CalculateHash();
    Log::Warning(
        "CloudSaveFeature: the save came back from a backup, and the cloud's copy of {} is newer; it is "
        "offered to the player",
        current);
    // Added directly and not through AddConflict, whose automatic rules could settle the matter
    // without asking the player.
    m_conflicts.push_back({current, here, copy});
}

std::shared_ptr<CloudSaveData> CloudSaveFeature::NewestRecordOfThisGame() {
    // Built only to learn the user id of the running game; it is neither listed nor saved. Without
    // an id no match is possible, since records with an empty id would otherwise all look like
    // this game's.
    const std::shared_ptr<CloudSaveData> here = BuildCloudSaveData(CloudSaveTimes::NowMillis());
    if (!here || here->UserId().empty() || !m_cloudRecords) return nullptr;
    std::shared_ptr<CloudSaveData> newest;
    for (const std::shared_ptr<CloudSaveData>& record : *m_cloudRecords) {
        if (!record || record->version == TAG_FOR_DELETE || record->UserId() != here->UserId()) continue;
        if (!newest || record->timestamp > newest->timestamp) newest = record;
    }
    return newest;
}

// Conflicts.

void CloudSaveFeature::AddConflict(const std::string& key, std::shared_ptr<CloudSaveData> cloud,
                                   std::shared_ptr<CloudSaveData> local) {
    // Names the copy with the later resolution a and the other b, with a tie going to the local
    // one. If a was settled after b was last saved, b holds nothing that the resolution had not
    // seen: resolved at 5000 against a save at 4000 keeps a without a question. Against a save at
    // 6000, b has moved on and the checks continue.
    const bool localIsA = local->conflictResolved >= cloud->conflictResolved;
    const std::shared_ptr<CloudSaveData>& a = localIsA ? local : cloud;
    const std::shared_ptr<CloudSaveData>& b = localIsA ? cloud : local;
    if (a->conflictResolved > b->timestamp) {
        ResolveConflict(key, a);
        return;
    }
    if (local->ShouldIgnoreConflict(*cloud)) {
        ResolveConflict(key, local);
        return;
    }
    // One entry per key: a repeated conflict gets the newest pair of copies, so the player is not
    // asked twice about one record. The key stays in m_pendingFileLoads until ResolveConflict
    // passes the chosen record to OnSaveLoaded.
    if (CloudSaveConflict* existing = GetConflict(key)) {
        existing->localSave = local;
        existing->cloudSave = cloud;
        return;
    }
    Log::Info("CloudSaveFeature: adding conflict for {}", key);
    m_conflicts.push_back({key, local, cloud});
}

void CloudSaveFeature::ResolveConflict(const std::string& key, std::shared_ptr<CloudSaveData> record) {
    if (!record) return;
    const int64_t now = CloudSaveTimes::NowMillis();
    // Both times are set before the text is made below, so the written copy carries them. Another
    // device comparing its older copy with this one finds a resolution later than its own save and
    // accepts it.
    record->conflictResolved = now;
    record->timestamp = now;
    // The settled copy, once the service has it, is the game's last save to the cloud: a backup taken after it then
    // knows that the cloud holds nothing newer.
    const bool current = key == State().currentRecordId;
    SaveData(key, record->ToSaveFormat(), std::string(), {}, {this, [this, current, now](bool written) {
                                                                  if (!written || !current) return;
                                                                  State().UpdateLastSaveTimestamp(now);
                                                                  Save();
                                                              }});
    // Runs whether or not SaveData accepted the write: the chosen record enters the list, and the
    // key is no longer pending.
    OnSaveLoaded(key, record, false);
}

CloudSaveFeature::CloudSaveConflict* CloudSaveFeature::GetConflict(const std::string& recordId) {
    for (CloudSaveConflict& conflict : m_conflicts) {
        // The pointer leads into m_conflicts, so use it before that list is changed.
        if (conflict.saveKey == recordId) return &conflict;
    }
    return nullptr;
}

// Writing.

void CloudSaveFeature::OnCloudSavePointTriggered(const std::string&, EventSender, GameFeatureArgs&) {
    // Save points only leave a mark; the write waits for the end of the frame or for the app being
    // left, whichever comes first. Several save points in one frame thus make one cloud save, and
    // the listening flag keeps the handler from being registered twice.
    m_wasSavePointTiggered = true;
    if (m_savePointListening) return;
    m_savePointListening = true;
    FeatureManager().ListenForGameFeatureEvent(Events::OnEndOfFrame,
                                               {this, &CloudSaveFeature::ProcessCloudSaveTriggered});
    FeatureManager().ListenForGameFeatureEvent(Events::OnLeavingApp,
                                               {this, &CloudSaveFeature::ProcessCloudSaveTriggered});
}

void CloudSaveFeature::ProcessCloudSaveTriggered(const std::string&, EventSender, GameFeatureArgs&) {
    // Both listeners go before anything else, so the second of the two events does not start
    // another save, and a later save point can register them again.
    m_savePointListening = false;
    FeatureManager().StopListeningForGameFeatureEvent(Events::OnEndOfFrame,
                                                      {this, &CloudSaveFeature::ProcessCloudSaveTriggered});
    FeatureManager().StopListeningForGameFeatureEvent(Events::OnLeavingApp,
                                                      {this, &CloudSaveFeature::ProcessCloudSaveTriggered});
    const std::string& current = State().currentRecordId;
    // No write while the record is in conflict, still loading, blocked, or awaiting the backup
    // check: the cloud may hold newer progress that this save would replace. The next save point
    // tries again.
    if (GetConflict(current) || m_pendingFileLoads.contains(current) || IsWriteBlocked(current) ||
        AwaitsNewerCopyCheck()) {
        return;
    }
    if (!m_wasSavePointTiggered) return;
    m_wasSavePointTiggered = false;
    TriggerSaveToCloud();
}

void CloudSaveFeature::TriggerSaveToCloud(Action<bool> onWritten) {
    m_hasTriedToSave = true;
    // Two separate conditions: the game must say that its progress may be saved, and the client
    // must be ready. Either refusal is reported as false, so the caller is answered on these paths
    // too.
    if (!IsReadyForCloudSave()) {
        Log::Info("Cloud Save: Game not yet ready to save");
        onWritten(false);
        return;
    }
    if (!IsReady()) {
        Log::Info("Cloud Save: Client not ready!");
        onWritten(false);
        return;
    }
    Log::Info("Cloud Save: Saving!");
    // Read once and used for both the record and the state. OfferNewerCloudCopy compares the two
    // later, and a second clock reading would make the game's own save look newer than its last
    // save.
    const int64_t t = CloudSaveTimes::NowMillis();
    SaveCloudSaveDataEntry(t, {this, [this, t, onWritten](bool written) {
                                   // Only a save that the service has counts as the last save.
                                   if (written) {
                                       State().UpdateLastSaveTimestamp(t);
                                       Save();
                                   }
                                   onWritten(written);
                               }});
}

std::shared_ptr<CloudSaveData> CloudSaveFeature::BuildCloudSaveData(int64_t timestamp) {
    const TimestampEventArgs args(timestamp);
    auto record = FeatureManager().QueryCustomGameData<std::shared_ptr<CloudSaveData>>(Queries::BuildCloudSaveData,
                                                                                       nullptr, &args);
    if (!record) {
        Log::Error(
            "CloudSaveData from QueryCustomGameData 'BuildCloudSaveData' was invalid, can't save to cloud, have "
            "you registered it in the game and ensured that it is both building and returning a valid "
            "CloudSaveData instance");
    }
    return record;
}

void CloudSaveFeature::SaveCloudSaveDataEntry(int64_t timestamp, Action<bool> onWritten) {
    std::shared_ptr<CloudSaveData> record = BuildCloudSaveData(timestamp);
    if (!record) {
        onWritten(false);
        return;
    }
    CloudSaveDataArgs built(record);
    // Listeners get the record itself, not a copy, before the description is asked for and the
    // text is made, so what they change is saved too. The id and start time are set only
    // afterwards.
    FeatureManager().BroadcastGameFeatureEvent(Cloud::OnCloudSaveDataBuilt, this, built);
    CloudSaveDataArgs describe(record);
    const std::string description =
        FeatureManager().QueryCustomGameData<std::string>(GameQueryKeys::Cloud::ProgressDescription, "", &describe);
    // Asked ahead of the two State() calls below, so that fetching the id and the start time
    // cannot influence the answer.
    const bool fresh = State().IsFreshRecord();
    record->recordId = State().GetCurrentRecordId();
    record->created = State().GetCurrentCreatedTime(timestamp);
    record->CalculateHash();
    if (fresh) AddToCloudRecords(record);
    SaveData(record->recordId, record->ToSaveFormat(), description, {}, onWritten);
}

void CloudSaveFeature::SaveData(const std::string& key, const std::string& data, std::optional<std::string> description,
                                RecordAction onComplete, Action<bool> onWritten) {
    if (!IsReady()) {
        onWritten(false);
        return;
    }
    // A refusal here, as on the other early returns, gives onWritten false and does not call
    // onComplete.
    if (IsWriteBlocked(key)) {
        Log::Warning("CloudSaveFeature: not saving {}: its cloud copy could not be read, so it may be newer", key);
        onWritten(false);
        return;
    }
    Log::Info("CloudSaveFeature: Saving progress to the cloud... [{}]({})", key, description.value_or(""));
    // The text is read back before it goes anywhere: what the game could not load again is not
    // written over a good copy. The list then receives this freshly read record, not the caller's
    // object.
    std::shared_ptr<CloudSaveData> record = GetCloudSaveData(data);
    if (!record) {
        onWritten(false);
        return;
    }
    // Only an absent description makes the game supply one. An empty string counts as given and
    // stays empty, which is what ResolveConflict and StartNewRecord pass.
    if (!description) {
        CloudSaveDataArgs args(record);
        description =
            FeatureManager().QueryCustomGameData<std::string>(GameQueryKeys::Cloud::ProgressDescription, "", &args);
    }
    // The two writes are independent: onWritten reports on the service, while onComplete and the
    // saved event follow the local file's answer. The list is updated at once, without waiting for
    // either.
    m_cloudSaveDataSource->SaveFile(key, data, *description, onWritten);
    LocalStore().SaveFileAsync(STORE, key, data, {this, [this, record, onComplete](const std::string&) {
                                                      onComplete(record);
                                                      CloudSaveDataArgs args(record);
                                                      FeatureManager().BroadcastGameFeatureEvent(
                                                          Cloud::OnCloudSaveDataSaved, this, args);
                                                  }});
    ReplaceOrAppend(record);
}

void CloudSaveFeature::ReplaceOrAppend(std::shared_ptr<CloudSaveData> record) {
    if (!m_cloudRecords) m_cloudRecords.emplace();
    bool replaced = false;
    for (auto& entry : *m_cloudRecords) {
        if (entry && entry->recordId == record->recordId) {
            entry = record;
            replaced = true;
        }
    }
    if (!replaced) m_cloudRecords->push_back(record);
}

void CloudSaveFeature::ImportSaveData(const std::string& recordId, const std::string& data, RecordAction onComplete) {
    // Passes no description, so SaveData asks the game for one. The added event goes out from the
    // local write's answer, just before the saved event that SaveData broadcasts.
    SaveData(recordId, data, std::nullopt, {this, [this, onComplete](std::shared_ptr<CloudSaveData> record) {
                                                CloudSaveDataArgs args(record);
                                                FeatureManager().BroadcastGameFeatureEvent(
                                                    Cloud::OnCloudSaveRecordAdded, this, args);
                                                onComplete(record);
                                            }});
}

// Restoring.

void CloudSaveFeature::ApplyNewData(std::shared_ptr<CloudSaveData> record, MergeType mergeType) {
    // The feature does not touch the game's progress itself; listeners to this event take the
    // record in and follow the merge type.
    CloudSaveDataArgs args(record, mergeType);
    FeatureManager().BroadcastGameFeatureEvent(Cloud::OnApplyCloudSaveData, this, args);
}

void CloudSaveFeature::RestoreSave(std::shared_ptr<CloudSaveData> record) {
    if (!record) return;
    m_hasTriedToSave = false;
    Log::Info("Restoring data {}", record->UserId());
    ApplyNewData(record, MergeType::REPLACE);
    State().OnCloudRestored(record->recordId, record->timestamp, record->created);
    Save();
    // The game has written what it took in; the record it came from goes to the disk at once too. A game killed before
    // this would start again holding the restored game as a fresh record, and save it to the cloud as a second game
    // beside the first. The record is named only once the whole game is in, so that no write ever pairs it with the
    // game this device held before.
    GameOrvex::InstanceOrvex()->SaveGame(true);
    GameOrvex::OrvexUI()->DialogManager().ShowDialogOk("GAME/CLOUDSAVE_GENERAL_TITLE", "GAME/RESTORE_OK_MSG");
    FeatureManager().BroadcastGameFeatureEvent(Cloud::OnCloudRestoreComplete, this);
}

void CloudSaveFeature::StartNewRecord() {
    const int64_t t = CloudSaveTimes::NowMillis();
    std::shared_ptr<CloudSaveData> record = BuildCloudSaveData(t);
    if (!record) return;
    // Gets an id of its own instead of the state's current one, so the earlier record stays in the
    // cloud beside it. The state is pointed at the new id below, and later saves go there.
    record->recordId = CloudSaveState::CreateNewCustomRecordId();
    record->created = t;
    AddToCloudRecords(record);
    SaveData(record->recordId, record->ToSaveFormat(), std::string());
    State().OnCloudRestored(record->recordId, t, t);
    Save();
}

void CloudSaveFeature::RemoveRecord(std::shared_ptr<CloudSaveData> record) {
    if (!record) return;
    // Marked before the text is made, so that the write below carries the mark. The cloud file is
    // overwritten and not removed: a device that still caches the record reads the mark and drops
    // its copy, where a missing file would leave that copy standing as a local-only record.
    record->version = TAG_FOR_DELETE;
    if (m_cloudRecords) {
        const auto found = std::find_if(m_cloudRecords->begin(), m_cloudRecords->end(), [&](const auto& entry) {
            return entry && entry->recordId == record->recordId;
        });
        if (found != m_cloudRecords->end()) m_cloudRecords->erase(found);
    }
    LocalStore().DeleteFile(STORE, record->recordId);
    if (IsReady() && m_cloudSaveDataSource && !IsWriteBlocked(record->recordId)) {
        m_cloudSaveDataSource->SaveFile(record->recordId, record->ToSaveFormat(), DELETED_FILE_DESC);
    }
}
