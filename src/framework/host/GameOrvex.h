#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/HostNeighbours.h"
#include "framework/host/ZarnBuildGame.h"

class Camera;
class CloudSaveData;
class ConsentFeature;
class GameSettings;
class IGameSave;
class OrvexUI;
class PlayerOptions;
class StatsFeature;
class SupportDataLite;
class TimeManager;
class TitleConfigBase;
class UserInfo;
struct UserProfileCustomData;
class Watchdog;
class WebRequestOrvex;
class ZarnCentralCommandHandlerBase;
class ZarnCentralGiftHandlerBase;
class ZarnCentralLiveEventHandlerBase;
class ZarnowCentralClient;
namespace Orvex {
class FileManager;
}

/// The root of the running game. It owns the framework's services, brings the features and the game up frame by frame,
/// drives the update loops, and handles leaving, returning, quitting and restarting. The game derives from it.
///
/// The static accessors work from OnCreate until the host's memory is released, so also in every OnDestroyed. Outside
/// that time `FeatureManager` and `TimeManager` give stand-by objects, and the others throw.
class GameOrvex : public ZarnBuildGame {
public:
    /// The store tag that support data and central-server requests carry.
    static constexpr const char* Sku = "google";

    GameOrvex();
    ~GameOrvex() override;

    /// Null when there is none.
    static GameOrvex* InstanceOrvex() { return s_instanceOrvex; }
    static ::FeatureManager& FeatureManager();
    static ::TimeManager& TimeManager();
    static IGameSave& Save() { return *Live().m_save; }
    static ::GameSettings& GameSettings();
    static Orvex::FileManager& FileManager() { return *Live().m_fileManager; }
    static ::PlayerOptions& PlayerOptions() { return *Live().m_options; }
    static ::UserInfo& UserInfo() { return *Live().m_userInfo; }
    static WebRequestOrvex& WebRequest() { return *Live().m_webRequest; }
    /// The one that the game handed over (`UseCentralClient`).
    static ZarnowCentralClient& ZarnowCentral();
    /// The same client, as far as the framework and the toolkit use it; null when the game handed over none.
    static HostCentralClient* CentralClient() { return Live().m_centralClient.get(); }
    /// Nothing before SetupUI.
    static Ref<::OrvexUI> OrvexUI() { return Live().m_ui; }
    /// Throws if the feature is not registered.
    static StatsFeature& Stats();
    /// Null, with an error, if the feature is not registered. A template only because the feature stands above the
    /// framework: call it as `Consent()`.
    template <class Feature = ConsentFeature>
    static Feature* Consent() {
        return GetRequiredFeature<Feature>();
    }
    static bool IsOnline() { return Live().m_isOnlineCached; }

    template <class T>
    static T* GetFeature() {
        return FeatureManager().GetFeature<T>();
    }
    template <class T>
    static T* GetRequiredFeature() {
        return FeatureManager().GetRequiredFeature<T>();
    }
    template <class T>
    static bool HasFeature() {
        return FeatureManager().HasFeature<T>();
    }

    static void TriggerCloudSavePoint();
    static void TriggerLeagueDataUpdate();
    static void ReportException(const std::string& message, EventSender reporter);
    static void ReportException(const std::exception& exception, EventSender reporter);

    /// Asks for the player's age and consent, as far as they are still needed, through the flow that the game handed
    /// over (`UseConsentFlow`); without one it ends at once.
    static Sequence CoHandleConsent();
    /// Blocks the screen until the consent form has loaded.
    static void ShowConsentWaitBlocker();
    /// What the toolkit does for the host and the framework's widgets.
    static HostToolkit& Toolkit();

    /// Makes this the live host and begins the start-up.
    void OnCreate();
    void InitSingleton() { s_instanceOrvex = this; }
    /// Has every record written into the store, and with `forceWrite` the store to disk.
    void SaveGame(bool forceWrite);
    void Quit();
    /// Drops what was not saved, and starts the game afresh at the end of the frame.
    virtual void Restart();
    bool IsQuitting() const { return m_isQuitting || s_didRestart; }
    bool IsInited() const { return m_isInited; }

    /// The game calls these two while it loads: `co_await GameLoadProgressPoint(0.5f);`. A progress point throws if
    /// the content has let the game down since the last, which stops the load.
    void SetupUI(Ref<::OrvexUI> ui);
    SequenceWait GameLoadProgressPoint(float prog);
    /// Ends the program with the reason, as a load that cannot go on does: something the game needs is missing or
    /// cannot be read.
    static void StopLoading(const std::string& reason);

    /// The loops start a frame later; one that is running is left alone.
    void StartUpdateLoops();
    void StopUpdateLoops();
    void CheckOnlineStatus();
    void ReturningToApp() { OnReturningToApp(); }
    void ApplyCurrentSoundSettings();
    void DoGameEventChangeScreen(const std::string& screen);

    int Version() const override;
    std::string VersionString() const override;
    int Build() const override;
    bool VersionJustUpdated() const;
    virtual bool ShouldShowWhatsNew() const;
    void AcknowledgeWhatsNewShown();

    // The record and the handler bases of these four belong to the central client, above the framework. They are
    // templates so that only their callers there need the definitions: call them without template arguments.

    /// With `useLight` a plain support record, otherwise the game's own (`CreateGameSupportData`); gathered.
    template <class Record = SupportDataLite>
    std::shared_ptr<Record> GatherSupportData(bool useLight) {
        const std::shared_ptr<Record> data = useLight ? std::make_shared<Record>() : CreateGameSupportData();
        data->Gather();
        return data;
    }
    /// Each makes the first registered subclass of its base, or gives null. The gift handler listens on the features.
    template <class Base = ZarnCentralGiftHandlerBase>
    std::unique_ptr<Base> CreateGiftHandler() {
        std::unique_ptr<Base> handler = CreateFirstDerived<Base>();
        if (handler) handler->Init(*m_featureManager);
        return handler;
    }
    template <class Base = ZarnCentralCommandHandlerBase>
    std::unique_ptr<Base> CreateZarnCentralCommandHandler() {
        return CreateFirstDerived<Base>();
    }
    template <class Base = ZarnCentralLiveEventHandlerBase>
    std::unique_ptr<Base> CreateZarnCentralLiveEventHandler() {
        return CreateFirstDerived<Base>();
    }

    // What the framework asks of the game.

    /// Whether the back key may offer to leave the game.
    virtual bool IsInExitState() = 0;
    virtual bool CanUpdateZarnowCentralClient() = 0;
    /// Whether a dialog may come up now, such as word of the save; not while the player steers.
    virtual bool CanInterruptPlay() { return true; }
    virtual bool CanShowZarnNews() = 0;
    virtual bool IsPlayerReadyForEvents() = 0;
    /// A `UserProfileData::CustomDataBase`, the game's own record.
    virtual std::shared_ptr<UserProfileCustomData> GetCustomLeagueProfileData() = 0;
    virtual int GetPlacingPrize(int leagueRank, int placing, int totalRows) = 0;
    virtual Ref<Camera> GetUICamera() = 0;
    virtual std::string GetRemoteConfigSupportString() = 0;

protected:
    // What the game hands over in its constructor, from the layers above the framework. The central client comes in
    // as its own type, so that the host keeps it both as a `HostCentralClient` and as the `ZarnowCentralClient` that
    // `ZarnowCentral()` gives; the conversion is made where the call is, in the game, the one place that sees the whole
    // client.
    void UseToolkit(std::unique_ptr<HostToolkit> toolkit) { m_toolkit = std::move(toolkit); }
    template <class Client>
    void UseCentralClient(std::unique_ptr<Client> client) {
        m_zarnCentral = client.get();
        m_centralClient = std::move(client);
    }
    void UseNotRespondingCallback(std::unique_ptr<NotRespondingCallback> callback) {
        m_anrCallback = std::move(callback);
    }
    void UseConsentFlow(HostConsentFlow flow) { m_consentFlow = std::move(flow); }

    // Start-up, in order.
    virtual std::unique_ptr<::PlayerOptions> PlayerOptionsCreate();
    virtual std::shared_ptr<TitleConfigBase> CreateLeagueTitleConfig() = 0;
    virtual Sequence CoGamePreInit() = 0;
    virtual std::vector<FeatureType> FeatureTypes() const { return FeatureList(); }
    virtual void OnPostFeaturesInit();
    virtual void InitSound();
    virtual void OnGameLoadBegin();
    virtual Sequence CoLoadGame() = 0;
    virtual void OnGameLoadUpdate(float prog);
    virtual void OnGameLoadComplete();

    // The loops. What one of them throws is logged, and it goes on next time.
    virtual void OnGameUpdate();
    virtual void OnGameLateUpdate();
    virtual void OnGameUpdateFixed() {}
    virtual void OnGameUpdateOnSecond() {}

    virtual void OnLeavingApp();
    virtual void OnReturningToApp();
    virtual void OnGameSave() {}
    virtual void OnBeforeRestart() {}
    virtual void OnCurrentSoundSettingsApplied() {}

    // The answers to the game queries. The arguments are null if the asker passed none.
    virtual BoolEventArgs OrvexQueryIsInGame(const GameFeatureArgs* args) = 0;
    virtual std::shared_ptr<CloudSaveData> BuildCloudSaveData(const GameFeatureArgs* args) = 0;
    /// Despite its name, it reads a cloud record from JSON.
    virtual std::shared_ptr<CloudSaveData> SerialiseCloudSaveData(const GameFeatureArgs* args) = 0;
    virtual bool ShouldAllowCloudSave(const GameFeatureArgs* args) = 0;
    virtual bool ShouldRestoreLastSave(const GameFeatureArgs* args) = 0;
    virtual void OnApplyNewCloudData(const std::string& eventType, EventSender sender, GameFeatureArgs& args) = 0;
    virtual std::shared_ptr<SupportDataLite> CreateGameSupportData() = 0;

    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static GameOrvex& Live();
    template <class Base>
    static std::unique_ptr<Base> CreateFirstDerived() {
        const std::vector<const TypeInfo*> types = TypeRegistry::DerivedFrom<Base>();
        if (types.empty()) return nullptr;
        try {
            return std::unique_ptr<Base>(static_cast<Base*>(types.front()->Create().release()));
        } catch (const std::exception& error) {
            Logging::ReportException(error);
            return nullptr;
        }
    }

    void CreateServices();
    void RegisterGameQueries();
    Sequence CoInitGame();
    /// Throws the first fault that the content has had since the host's template was loaded.
    static void ThrowIfContentFailed();
    void OnGamePreInit();
    Sequence Init();
    Sequence CoLoad();

    Sequence CoStartUpdateLoops();
    Sequence CoUpdateLoop();
    Sequence CoLateUpdateLoop();
    Sequence CoFixedUpdateLoop();
    Sequence CoUpdateOnSecondLoop();
    void RunGuarded(void (GameOrvex::*step)());
    void InternalUpdate();
    void InternalUpdateOnSecond();
    void StartWatchdog();
    void RestoreTimeScale() const;
    void Broadcast(const char* eventType) { m_featureManager->BroadcastGameFeatureEvent(eventType, this); }

    static inline GameOrvex* s_instanceOrvex = nullptr;
    static inline bool s_didRestart = false;  ///< From Restart until the next host has loaded.
    static const class ResetHook s_reset;

    std::unique_ptr<IGameSave> m_save;
    Ref<::GameSettings> m_gameSettings;
    std::unique_ptr<::TimeManager> m_timeMan;
    std::unique_ptr<Orvex::FileManager> m_fileManager;
    std::unique_ptr<::PlayerOptions> m_options;
    std::unique_ptr<::UserInfo> m_userInfo;
    std::shared_ptr<TitleConfigBase> m_leagueTitleConfig;
    std::unique_ptr<::FeatureManager> m_featureManager;
    std::unique_ptr<WebRequestOrvex> m_webRequest;
    std::unique_ptr<HostCentralClient> m_centralClient;
    ZarnowCentralClient* m_zarnCentral = nullptr;  ///< The same client, as the game made it.
    std::unique_ptr<HostToolkit> m_toolkit;
    std::unique_ptr<NotRespondingCallback> m_anrCallback;
    HostConsentFlow m_consentFlow;
    Ref<::OrvexUI> m_ui;
    bool m_isOnlineCached = true;
    bool m_isQuitting = false;
    bool m_isInited = false;
    float m_unscaledFixedStep = Time::DEFAULT_FIXED_STEP;
    SequenceHandle m_startLoopsHandle;
    SequenceHandle m_updateLoopHandle;
    SequenceHandle m_lateUpdateLoopHandle;
    SequenceHandle m_onSecondHandle;
    SequenceHandle m_fixedUpdateHandle;
    std::unique_ptr<Watchdog> m_anrNotifier;  ///< Only while the loops run: it is they who feed it.
};
