/*
 * Runs the polling side of the client: one fetch at a time, driven from Update. Update sends a
 * fetch when the last data is over an hour old or a fetch is forced, and the retry timer allows
 * it. The web callback only stores the answer; a later Update takes it, clears the in-progress
 * flag and passes each part to its consumer, commands first because they can stop the rest. Init
 * must run before the first Update, since it creates the handlers, the image store and the saved
 * state. Gift triggers and forced updates merely set a flag that Update reads.
 */
#include "live/central/ZarnowCentralClient.h"

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/Texture2DFileHandler.h"
#include "framework/player/UserInfo.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "live/central/NewsUpdate.h"
#include "live/central/SupportDataLite.h"
#include "live/central/ZarnCentralHandlers.h"
#include "ui/localisation/StringTable.h"

const std::vector<std::string> ZarnowCentralClient::DataTypes::ALL_DATA = {NEWS,  EVENTS,   CONFIGS,
                                                                           GIFTS, COMMANDS, EVENT_CALENDAR};
// Names no data at all, so the request carries just its selectors.
const std::vector<std::string> ZarnowCentralClient::DataTypes::JUST_TIME = {};

namespace {

void SupportLog(const std::string& text) { SupportDataLite::Logging().Log(text); }

// Gives "news,events" for those two names and an empty text for an empty list.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

}  // namespace

void ZarnCentralState::Describe(Fields& fields) { fields("newsSeqAck", newsSeqAck); }

// These names must match the keys of the server's JSON, which HandleCommands reads into this type.
void ZarnowCentralClient::ServerCommand::Describe(Fields& fields) {
    fields("command", command);
    fields("param", param);
}

void ZarnowCentralClient::ServerCommandData::Describe(Fields& fields) { fields("commands", commands); }

ZarnowCentralClient::ZarnowCentralClient() : m_newsUpdates(std::make_unique<NewsUpdates>()) {}

// Defined here rather than in the header because the unique_ptr members point to types that are
// only forward declared there; destroying them needs the full types.
ZarnowCentralClient::~ZarnowCentralClient() = default;

// The host may supply no handler of a kind. That is logged once here, and the code that uses the
// pointers checks them for null.
void ZarnowCentralClient::Init() {
    GameOrvex& host = *GameOrvex::InstanceOrvex();
    m_giftHandler = host.CreateGiftHandler();
    m_commandHandler = host.CreateZarnCentralCommandHandler();
    m_liveEventHandler = host.CreateZarnCentralLiveEventHandler();
    if (!m_giftHandler) {
        Logging::LogIfDebug(
            "ZarnowCentralClient: No Gifting Handler found: Gifts wont be processed. (Implement a "
            "class overriding ZarnCentralGiftHandlerBase)");
    }
    if (!m_commandHandler) {
        Logging::LogIfDebug(
            "ZarnowCentralClient: No Command Handler found: Commands wont be processed. (Implement a "
            "class overriding ZarnCentralCommandHandlerBase)");
    }
    if (!m_liveEventHandler) {
        Logging::LogIfDebug(
            "ZarnowCentralClient: No Live Event Handler found: Live events wont be processed. "
            "(Implement a class overriding ZarnCentralLiveEventHandlerBase)");
    }

    // The store has to be registered before any image is requested, as loads and saves name it by
    // this key.
    GameOrvex::FileManager().RegisterFileStore(REMOTE_IMAGE_CACHE, std::make_shared<Texture2DFileHandler>(),
                                               FileStoreType::Temporary, Orvex::FileManager::Extensions::PNG);
    m_state =
        StateSaveContainer<ZarnCentralState>::CreateWithKey(ZarnCentralState::SAVE_KEY, GameOrvex::FeatureManager());
    if (m_state) m_state->LoadState();

    m_serverReqInProgress = false;
    m_forceServerUpdate = false;
    m_fetchRetry.SetDelaySecs(0.1f);
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Debug::OnPostDebugDataToServer,
                                                          {this, &ZarnowCentralClient::OnPostDebugDataToServer});
    // Comes last, so that listeners find the handlers, the image store and the loaded state in
    // place.
    Broadcast(GameFeatureEventTypes::ZarnCentral::OnClientReady);
}

ZarnCentralState& ZarnowCentralClient::State() {
    // Without a store (a host that shares none) the acknowledgement lasts for the run.
    return m_state ? m_state->State() : m_unsavedState;
}

// State() is not const because it hands out a writable reference; here the value is only read, so
// the cast changes nothing.
int64_t ZarnowCentralClient::NewsSeqAck() const { return const_cast<ZarnowCentralClient*>(this)->State().newsSeqAck; }

// While the host disallows updates, an answer that has arrived stays stored and no new fetch is
// sent from here.
void ZarnowCentralClient::Update() {
    GameOrvex* host = GameOrvex::InstanceOrvex();
    if (!host || !host->CanUpdateZarnowCentralClient()) return;
    if (m_serverReqResult) return HandleFetchResult();
    if (m_serverReqInProgress) return;

    // Without any data yet this is false, so the first fetch needs no force. With data from 12:00,
    // a check at 12:59 is fresh and one at 13:01 is not.
    const bool fresh =
        m_lastGotData && WallClock::UtcNow() - *m_lastGotData <= TimeSpan::FromHours(REFRESH_INTERVAL_HOURS);
    if (fresh && !m_forceServerUpdate) return;
    // A forced fetch skips the age check above but still waits for the retry timer; the flag stays
    // set until the fetch is sent.
    if (m_fetchRetry.CanRetry()) RequestServerUpdate(DataTypes::ALL_DATA);
}

// Sends nothing itself: Update does so when it can. The noted time also mutes TriggerGiftingUpdate
// for the next 20 seconds.
void ZarnowCentralClient::RequestGiftingUpdate() {
    m_giftingLastRequestTime = Time::UnscaledNow();
    m_forceServerUpdate = true;
}

void ZarnowCentralClient::TriggerGiftingUpdate() {
    const float now = Time::UnscaledNow();
    // Calls in the quiet period return before they are counted. After a request at 50 s, those up
    // to and including 70 s are ignored.
    if (m_giftingLastRequestTime > 0 && now - m_giftingLastRequestTime <= GIFT_CHECK_MIN_INTERVAL) return;
    if (m_giftingUpdateTriggers == 0) {
        m_giftingUpdateTriggers = 1;
        m_giftingUpdateTriggerTime = now;
        return;
    }
    // The second is measured from the first call. Calls at 100.0, 100.4 and 100.8 count 1, 2 and
    // 3, and the third forces a fetch. If the second comes at 101.5 instead, the count returns to
    // 0 and that call does not open a new window; the next one does.
    if (now - m_giftingUpdateTriggerTime < 1.0f) {
        if (++m_giftingUpdateTriggers >= 3) {
            RequestGiftingUpdate();
            m_giftingUpdateTriggers = 0;
            m_giftingUpdateTriggerTime = 0;
        }
        return;
    }
    m_giftingUpdateTriggers = 0;
    m_giftingUpdateTriggerTime = 0;
}

void ZarnowCentralClient::RequestNetworkTimeUpdate() {
    // The call is dropped, not queued, so a caller that still needs the time must ask again.
    if (m_serverReqInProgress || !m_fetchRetry.CanRetry()) {
        SupportLog(fmt::format("RequestNetworkTimeUpdate Ignored, already request or retry limit {}",
                               m_fetchRetry.NumAttempts()));
        return;
    }
    SupportLog("RequestNetworkTimeUpdate");
    RequestServerUpdate(DataTypes::JUST_TIME);
}

// Does not check for a fetch in flight; Update and RequestNetworkTimeUpdate do that before they
// call it.
void ZarnowCentralClient::RequestServerUpdate(const std::vector<std::string>& dataTypes) {
    SupportLog("RequestServerUpdate " + Joined(dataTypes));
    // Cleared at sending, not on the answer, so a force that comes while this fetch is in flight
    // leads to another one.
    m_forceServerUpdate = false;

    RequestFetch request;
    request.dataTypes = dataTypes;
    // Remembered so that ApplyServerUpdate can tell whether the user has changed by the time the
    // answer is applied.
    m_fetchUserId = GameOrvex::UserInfo().GetUserId();
    request.AddSelector(Selectors::SKU, GameOrvex::Sku)
        .AddSelector(Selectors::UID, m_fetchUserId)
        .AddSelector(Selectors::VERSION, std::to_string(GameOrvex::InstanceOrvex()->Version()))
        .AddSelector(Selectors::LANG_CODE, StringTable::GetLanguageCode());
    m_fetchRetry.DoAttempt();

    // Stays set until HandleFetchResult takes the answer, which keeps Update from sending a second
    // fetch meanwhile.
    m_serverReqInProgress = true;
    GameOrvex::WebRequest().PostJson(GetServerUrl(ServerMethod::fetch), request,
                                     {this, &ZarnowCentralClient::OnFetchResult});
    SupportLog("RequestServerUpdate: Sending Request");
}

// Copies the result, because it is applied in a later Update and not inside the web callback.
void ZarnowCentralClient::OnFetchResult(const WebRequestOrvex::Result& result) { m_serverReqResult = result; }

void ZarnowCentralClient::HandleFetchResult() {
    if (!m_serverReqResult) return;
    // The answer is moved out and both members are reset before anything is applied, so the same
    // answer cannot be handled twice and a handler sees no fetch in progress.
    const WebRequestOrvex::Result result = std::move(*m_serverReqResult);
    m_serverReqResult.reset();
    m_serverReqInProgress = false;

    if (result.IsSuccessful()) {
        SupportLog("RequestServerUpdate: Got Update ");
        // Reset first, so that a hold which the response itself asks for stays.
        m_fetchRetry.Success();
        ApplyServerUpdate(result.content);
        // Set on success only; after a failure the old age stands and the retry timer decides when
        // to try again.
        m_lastGotData = WallClock::UtcNow();
        return;
    }
    SupportLog("Error Getting ServerUpdate: " + result.errorMessage);
    Broadcast(AnalyticsEventTypes::ZARN_FETCH_FAILED);
    BroadcastCrash("ZarnowCentral FetchError " + result.errorMessage);
    if (result.specialErrorCode == WebRequestOrvex::SpecialErrorCode::PROBABLY_OFFLINE) m_fetchRetry.SetDelaySecs(20);
}

void ZarnowCentralClient::ApplyServerUpdate(const std::string& content) {
    std::optional<ResponseFetch> response;
    try {
        // The content is wrapped in a new result with status 200 to use the JSON reader of that
        // type.
        WebRequestOrvex::Result reading;
        reading.statusCode = 200;
        reading.content = content;
        response = reading.GetFromJsonContent<ResponseFetch>();
    } catch (const std::exception&) {
        const std::string text = "ZarnowCentral Error Deserializing " + content;
        SupportLog(text);
        BroadcastCrash(text);
        return;
    }
    if (!response) return;

    // Commands go first, since one of them can refuse the rest of the response. In that case the
    // news, events, calendar and gift are all skipped.
    if (!HandleCommands(response->GetData(DataTypes::COMMANDS))) return;
    if (const std::string* news = response->GetData(DataTypes::NEWS)) UpdateNewsFromServer(*news);
    // Empty event data is skipped here, whereas an empty calendar text is still broadcast below.
    if (const std::string* events = response->GetData(DataTypes::EVENTS);
        events && !events->empty() && m_liveEventHandler) {
        m_liveEventHandler->HandleLiveEventUpdate(*this, *events);
    }
    if (const std::string* calendar = response->GetData(DataTypes::EVENT_CALENDAR)) {
        GameOrvex::FeatureManager().BroadcastGameFeatureEvent(
            GameFeatureEventTypes::LiveEvents::OnLiveEventCalendarUpdated, this, *calendar);
    }
    // The server sends a gift once to the user that asked; one that has since become another keeps none of it.
    if (m_giftHandler && m_fetchUserId == GameOrvex::UserInfo().GetUserId()) {
        const std::string* gift = response->GetData(DataTypes::GIFTS);
        // A response without a gift passes an empty text, which the handler ignores, so a gift
        // already pending stays.
        m_giftHandler->HandleGiftResponse(gift ? *gift : std::string());
    }
}

void ZarnowCentralClient::OnUserChanged() {
    // Covers a gift that already waits; one still on its way is stopped by the user id check in
    // ApplyServerUpdate.
    if (m_giftHandler) m_giftHandler->DiscardPendingGift();
}

bool ZarnowCentralClient::HandleCommands(const std::string* json) {
    // No commands, or nobody to take them, means that nothing objects to the rest; unreadable
    // commands count the same below.
    if (!json || json->empty() || !m_commandHandler) return true;
    const std::optional<ServerCommandData> data = Records::FromJson<ServerCommandData>(*json);
    if (!data) return true;
    bool goOn = true;
    // The call stands left of "&&" on purpose: with the operands swapped, the first refusal would
    // keep later commands from running. One refusal is enough to make the result false.
    for (const ServerCommand& command : data->commands) goOn = m_commandHandler->HandleCommand(*this, command) && goOn;
    return goOn;
}

void ZarnowCentralClient::ApplyDontFetchTime(const ServerCommand& command) {
    const int64_t now = ExtensionsTime::ToJsMillis(WallClock::UtcNow());
    // The difference is taken in whole milliseconds and divided as a double, so 1500 ms ahead
    // gives a delay of 1.5 seconds. A time equal to now counts as passed and removes the saved
    // hold.
    if (command.param > now) {
        m_fetchRetry.SetDelaySecs(float(double(command.param - now) / 1000.0));
    } else {
        GameOrvex::Save().DeleteKey(ServerCommand::COMMAND_DONT_FETCH);
    }
}

std::string ZarnowCentralClient::GetServerUrl(ServerMethod method) const {
    const GameSettings& settings = GameOrvex::GameSettings();
    // The enum's own name becomes the middle segment, so renaming a ServerMethod value changes the
    // address.
    return fmt::format("{}/{}/{}", settings.CentralServerUrl(), EnumName(method), settings.GameId());
}

std::string ZarnowCentralClient::GetAssetUrl(const std::string& bucket, const std::string& assetName) const {
    const GameSettings& settings = GameOrvex::GameSettings();
    // There is no slash between the image address and the bucket, so the setting must end with its
    // own. Bucket "news" and asset "a" add "news/", the game id and "/a.png".
    return fmt::format("{}{}/{}/{}.png", settings.RemoteImageUrl(), bucket, settings.GameId(), assetName);
}

void ZarnowCentralClient::Broadcast(const char* eventType) {
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(eventType, this);
}

void ZarnowCentralClient::BroadcastCrash(const std::string& text) {
    StringEventArgs args(text);
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Analytics::OnReportError, this, args);
}
