/*
 * Connects the cloud save to the Google Play games service: it supplies the data source that holds
 * the records, reports readiness from the sign-in, and asks for a sync whenever the records may
 * have changed. Init subscribes one handler to two events and then syncs once; from then on both
 * events lead to the same SyncCloudData call. The games service is looked up again at each use, so
 * no pointer to it is kept here.
 */
#include "services/cloudsave/CloudSaveProviderGoogleDrive.h"

#include "engine/core/Log.h"
#include "framework/host/FeatureManager.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/cloudsave/GoogleDriveDataSource.h"
#include "services/gameservices/GameServicesGPGS.h"

// m_listening is set only once Init has found its games service, so an object whose Init never ran
// or gave up has nothing to remove. The two removals mirror the two subscriptions in Init; an
// event added there needs its counterpart here.
CloudSaveProviderGoogleDrive::~CloudSaveProviderGoogleDrive() {
    if (!m_listening) return;
    FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                                      {this, &CloudSaveProviderGoogleDrive::OnSyncTrigger});
    FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                                      {this, &CloudSaveProviderGoogleDrive::OnSyncTrigger});
}

// The cast gives null both for a missing feature and for a games service of another type, so
// callers need just one test.
GameServicesGPGS* CloudSaveProviderGoogleDrive::GamesService() const {
    return dynamic_cast<GameServicesGPGS*>(FeatureManager().GetFeature<GameServicesFeature>());
}

void CloudSaveProviderGoogleDrive::Init() {
    CloudSaveFeature::Init();
    if (!GamesService()) {
        Log::Error("CloudSaveProviderGoogleDrive requires GameServicesGPGS to be implimented");
        return;
    }
    m_listening = true;
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                               {this, &CloudSaveProviderGoogleDrive::OnSyncTrigger});
    FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp,
                                               {this, &CloudSaveProviderGoogleDrive::OnSyncTrigger});
    // Comes after the subscriptions, so a sign-in change raised while this first sync is under way
    // still reaches OnSyncTrigger.
    SyncCloudData();
}

// The event's arguments are ignored: signing in, signing out and returning to the app all ask for
// the same sync.
void CloudSaveProviderGoogleDrive::OnSyncTrigger(const std::string&, EventSender, GameFeatureArgs&) { SyncCloudData(); }

void CloudSaveProviderGoogleDrive::PlatformSetupDataSource() {
    // The data source keeps a reference to this service rather than a copy, so the service must
    // outlive it.
    m_cloudSaveDataSource = std::make_unique<GoogleDriveDataSource>(Platform::Games());
}

bool CloudSaveProviderGoogleDrive::IsReady() const {
    GameServicesGPGS* games = GamesService();
    return games && games->IsLoggedIn();
}

void CloudSaveProviderGoogleDrive::ShowNativeSaveGameUI() {
    const GamesService::SavedGamesPicker picker{
        .title = "Saved Game UI", .maxShown = 10, .allowCreate = false, .allowDelete = true};
    // The callback captures nothing, so it does not depend on this provider still existing when
    // the player closes the list.
    Platform::Games().ShowSavedGamesPicker(
        picker, [](GamesService::Status status, std::optional<GamesService::SavedGame> picked) {
            // The status is tested first because an empty pick means the player closed the list
            // only when the call itself succeeded.
            if (status != GamesService::Status::SUCCESS) {
                Log::Error("{0}: {1} failed with status {2}", "CloudSaveProviderGoogleDrive", "ShowNativeSaveGameUI",
                           StatusName(status));
            } else if (!picked) {
                Log::Info("CloudSaveProviderGoogleDrive: ShowNativeSaveGameUI closed by user without selction");
            } else {
                Log::Info("CloudSaveProviderGoogleDrive: picked save game {}", picked->name);
            }
        });
}
