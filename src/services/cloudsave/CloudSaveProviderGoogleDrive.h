#pragma once

#include "services/cloudsave/CloudSaveFeature.h"

class GameServicesGPGS;

/// The registered cloud save: records in the games service's saved games, ready while its player is signed in. It
/// lists the records at start-up, at every return to the app and at every change of the sign-in.
class CloudSaveProviderGoogleDrive : public CloudSaveFeature {
public:
    enum class SaveSelectResult { CANCELLED = 0, LOADED = 1, ERROR = 2 };

    using CloudSaveFeature::CloudSaveFeature;
    ~CloudSaveProviderGoogleDrive() override;

    void Init() override;
    void PlatformSetupDataSource() override;
    bool IsReady() const override;
    bool DoesProviderRestoreFromFreshData() const override { return true; }

    GameServicesGPGS* GamesService() const;
    /// Opens the games service's own list of the account's saved games. A pick is only logged: the game's own
    /// selector is where records are played.
    void ShowNativeSaveGameUI();

private:
    void OnSyncTrigger(const std::string& eventType, EventSender sender, GameFeatureArgs& args);

    bool m_listening = false;
};
