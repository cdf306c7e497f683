#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"
#include "framework/host/HostNeighbours.h"
#include "framework/host/ServiceStates.h"
#include "framework/io/web/ExponentialRetry.h"
#include "framework/io/web/WebRequestOrvex.h"
#include "framework/save/StateSaveBase.h"
#include "live/central/CentralMessages.h"

struct GameFeatureArgs;
class Texture;
class ZarnCentralCommandHandlerBase;
class ZarnCentralGiftHandlerBase;
class ZarnCentralLiveEventHandlerBase;
template <class T>
class StateSaveContainer;

/// What the central client keeps between runs.
struct ZarnCentralState : StateSaveBase {
    static constexpr const char* SAVE_KEY = "zarnCentral";

    void Describe(Fields& fields) override;

    int64_t newsSeqAck = 0;  ///< The newest news whose dialog the player has closed.
};

/// The game's one client of the central content server. It polls for news, live events, the event calendar, gifts
/// and server commands and hands each to its consumer; it asks for gift keys, submits support data, and downloads and
/// caches the images that the server's data names. The host makes it, starts it while loading and updates it every
/// frame; the game's handlers take what it fetches. Main thread only.
class ZarnowCentralClient : public Tracked, public HostCentralClient {
public:
    static constexpr double REFRESH_INTERVAL_HOURS = 1.0;
    static constexpr float GIFT_CHECK_MIN_INTERVAL = 20.0f;  ///< Unscaled seconds.
    static constexpr const char* REMOTE_IMAGE_CACHE = "remoteImages";

    /// Each name is the last segment but one of its address.
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class ServerMethod { fetch = 0, submit = 1, gift = 2 };

    struct DataTypes {
        static constexpr const char* NEWS = "news";
        static constexpr const char* EVENTS = "events";
        static constexpr const char* CONFIGS = "configs";
        static constexpr const char* GIFTS = "gifts";
        static constexpr const char* COMMANDS = "commands";
        static constexpr const char* EVENT_CALENDAR = "calendar";
        static const std::vector<std::string> ALL_DATA;
        static const std::vector<std::string> JUST_TIME;
    };

    struct Selectors {
        static constexpr const char* UID = "uid";
        static constexpr const char* SKU = "sku";
        static constexpr const char* GEO = "geo";
        static constexpr const char* VERSION = "ver";
        static constexpr const char* LANG_CODE = "lang";
    };

    struct ServerCommand {
        static constexpr const char* COMMAND_DONT_FETCH = "dontFetch";
        static constexpr const char* COMMAND_CANCEL_EVENTS = "cancelEvents";
        /// Part of the server's vocabulary; nothing in the game acts on it.
        static constexpr const char* COMMAND_KILL_LEAGUE = "killLeague";

        void Describe(Fields& fields);

        std::string command;
        int64_t param = 0;  ///< For "dontFetch": the time until which nothing is fetched, ms since 1970 UTC.
    };

    struct ServerCommandData {
        void Describe(Fields& fields);

        std::vector<ServerCommand> commands;
    };

    using NewsState = ZarnNewsState;

    class NewsUpdate;
    class NewsUpdates;

    using OnGiftComplete = Action<ResponseGift::ERROR_TYPE, const std::string&>;
    /// Null on any failure.
    using OnSubmitComplete = Action<const std::string*>;
    /// Null when there is no image.
    using OnImageFetched = Action<std::shared_ptr<Texture>>;

    ZarnowCentralClient();
    ~ZarnowCentralClient() override;

    void Init() override;
    void Update() override;

    // Fetching.
    void ForceServerUpdate() { m_forceServerUpdate = true; }
    void RequestGiftingUpdate();
    /// Three of these within a second force a fetch, at most once per GIFT_CHECK_MIN_INTERVAL.
    void TriggerGiftingUpdate();
    void RequestNetworkTimeUpdate();
    void RequestServerUpdate(const std::vector<std::string>& dataTypes);
    /// The player has become another user (a restored cloud save): a gift that the server sent to the identity this
    /// game had before is not theirs, and is dropped, whether it waits to be presented or is still on its way.
    void OnUserChanged();
    /// Holds back every fetch of this run until `command.param`, or forgets a hold that has passed.
    void ApplyDontFetchTime(const ServerCommand& command);

    // Gift keys. Each callback is called exactly once.
    void RequestGiftKey(const std::string& playerName, OnGiftComplete onComplete);
    void ConsumeGiftKey(const std::string& key, OnGiftComplete onComplete);
    void ReportItemGifted(const std::string& giftId, const std::string& playerName, const std::string& itemGifted,
                          OnGiftComplete onComplete);
    void UpdateDailyGiftStatus(const std::string& giftId, OnGiftComplete onComplete,
                               const std::string& overrideUserId = "");
    void PostGiftActionToServer(RequestGift::Action action, const std::string& playerId, const std::string& playerName,
                                const std::string& giftId, const std::string& itemGifted, float timeout,
                                OnGiftComplete onComplete);

    // Submissions and support.
    void PostCustomDataToServer(OnSubmitComplete onComplete, const std::string& userId, const std::string& json,
                                const std::string& dataType, float timeout);
    void PostSupportData(OnSubmitComplete onComplete);
    void OpenSupportLink(const std::string& key, const std::string& baseUrl);
    std::string GetUserDataForSupportEmail(bool humanReadable);
    void OpenSupportEmail(bool humanReadable);
    void OpenPrivacyPolicyLink();

    // News.
    NewsState GetNewsState() const;
    /// The update to show now, or null.
    std::shared_ptr<NewsUpdate> GetNews() const;
    void AcknowledgeNews(const NewsUpdate& news);
    void RegisterCanShowNewsDelegate(Delegate<bool()> canShowNews) override;
    std::string LightSupportRecordJson(const std::string& extraDataKey) override;
    void UpdateNewsFromServer(const std::string& json);
    /// The banner's name: the address's last segment, up to its first ".".
    static std::string GetNewsImageFileId(const std::string& url);

    // Remote images.
    void GetRemoteImage(const std::string& fileId, const std::string& remoteBucket, OnImageFetched onImageFetched);
    void PrecacheRemoteImage(const std::string& fileId, const std::string& remoteBucket);
    std::string GetAssetUrl(const std::string& bucket, const std::string& assetName) const;
    std::string GetServerUrl(ServerMethod method) const;
    /// Whether a name from the server can be a file of the image cache and a part of an address.
    static bool IsPlainFileName(const std::string& fileId);

    int NumFetchAttempts() const { return m_fetchRetry.NumAttempts(); }
    bool IsFetchInProgress() const { return m_serverReqInProgress; }
    /// Whether the answer to the fetch has come and waits to be applied, as it does until a run ends.
    bool HasAnswerWaiting() const { return m_serverReqResult.has_value(); }

private:
    void OnFetchResult(const WebRequestOrvex::Result& result);
    void HandleFetchResult();
    void ApplyServerUpdate(const std::string& content);
    bool HandleCommands(const std::string* json);
    void OnPostDebugDataToServer(const std::string& eventType, const void* sender, GameFeatureArgs& args);
    void Broadcast(const char* eventType);
    void BroadcastCrash(const std::string& text);
    ZarnCentralState& State();
    int64_t NewsSeqAck() const;

    Sequence CoRequestTexture(std::string fileId, std::string bucket, OnImageFetched onImageFetched);

    std::unique_ptr<ZarnCentralCommandHandlerBase> m_commandHandler;
    std::unique_ptr<ZarnCentralGiftHandlerBase> m_giftHandler;
    std::unique_ptr<ZarnCentralLiveEventHandlerBase> m_liveEventHandler;
    std::unique_ptr<NewsUpdates> m_newsUpdates;
    std::unique_ptr<StateSaveContainer<ZarnCentralState>> m_state;
    ZarnCentralState m_unsavedState;
    bool m_serverReqInProgress = false;
    std::optional<WebRequestOrvex::Result> m_serverReqResult;
    bool m_forceServerUpdate = false;
    int m_giftingUpdateTriggers = 0;
    float m_giftingUpdateTriggerTime = 0;
    float m_giftingLastRequestTime = 0;  ///< 0: never.
    ExponentialRetry m_fetchRetry{30, 900};
    std::optional<DateTime> m_lastGotData;  ///< System clock, UTC.
    std::string m_fetchUserId;              ///< The user id that the fetch in flight was sent for.
};
