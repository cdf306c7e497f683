/*
 * Sends the requests that do not go through the polling loop. The gift key methods differ only in
 * the fields they fill and share one post, which turns whatever comes back into an error code and
 * a text for the callback. Submissions report a key or null, and the debug data event is routed
 * through them. Images are looked up in the cache store first and downloaded by a coroutine when
 * absent; the download is both saved and handed to the caller. The store must have been registered
 * by Init.
 */
#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/Texture2DFileHandler.h"
#include "framework/player/UserInfo.h"
#include "live/central/SupportDataLite.h"
#include "live/central/ZarnowCentralClient.h"

// Gift keys, submissions and remote images: requests that run beside the fetch and each other.

namespace {

constexpr float GIFT_TIMEOUT = 10;
constexpr float DEBUG_DATA_TIMEOUT = 60;
constexpr size_t LONGEST_FILE_NAME = 128;

// Status 200 is put in whatever the real status was, so the JSON reader judges the content alone.
WebRequestOrvex::Result Readable(const std::string& content) {
    WebRequestOrvex::Result reading;
    reading.statusCode = 200;
    reading.content = content;
    return reading;
}

}  // namespace

void ZarnowCentralClient::RequestGiftKey(const std::string& playerName, OnGiftComplete onComplete) {
    PostGiftActionToServer(RequestGift::Action::REQUEST, GameOrvex::UserInfo().GetUserId(), playerName, "", "",
                           GIFT_TIMEOUT, std::move(onComplete));
}

// The key travels in the gift id field; the player name and the item stay empty.
void ZarnowCentralClient::ConsumeGiftKey(const std::string& key, OnGiftComplete onComplete) {
    PostGiftActionToServer(RequestGift::Action::CONSUME, GameOrvex::UserInfo().GetUserId(), "", key, "", GIFT_TIMEOUT,
                           std::move(onComplete));
}

void ZarnowCentralClient::ReportItemGifted(const std::string& giftId, const std::string& playerName,
                                           const std::string& itemGifted, OnGiftComplete onComplete) {
    PostGiftActionToServer(RequestGift::Action::REPORT_ITEM_GIFTED, GameOrvex::UserInfo().GetUserId(), playerName,
                           giftId, itemGifted, GIFT_TIMEOUT, std::move(onComplete));
}

void ZarnowCentralClient::UpdateDailyGiftStatus(const std::string& giftId, OnGiftComplete onComplete,
                                                const std::string& overrideUserId) {
    // An empty override means the current user.
    const std::string player = overrideUserId.empty() ? GameOrvex::UserInfo().GetUserId() : overrideUserId;
    PostGiftActionToServer(RequestGift::Action::STATUS, player, "", giftId, "", GIFT_TIMEOUT, std::move(onComplete));
}

void ZarnowCentralClient::PostGiftActionToServer(RequestGift::Action action, const std::string& playerId,
                                                 const std::string& playerName, const std::string& giftId,
                                                 const std::string& itemGifted, float timeout,
                                                 OnGiftComplete onComplete) {
    const RequestGift request{action, playerId, playerName, giftId, itemGifted};
    // The lambda owns copies of the action and the callback, as it runs after this method has
    // returned. Each path through it calls the callback once.
    const auto onResult = [action, onComplete](const WebRequestOrvex::Result& result) {
        std::optional<ResponseGift> response;
        try {
            // The request's status is not checked: a failed request whose body still parses
            // reports the server's own error. An empty or unreadable body leaves the response
            // unset and becomes SERVER_ERROR.
            if (!result.content.empty()) response = Readable(result.content).GetFromJsonContent<ResponseGift>();
        } catch (const std::exception&) {
            response.reset();
        }
        if (!response) {
            const std::string text =
                fmt::format("{}[{}] recived and invalid response. Result is not convertable to {} Data:\n{})",
                            "PostGiftActionToServer", EnumName(action), "ResponseGift", result.content);
            Logging::LogError("ZarnowCentralClient: " + text);
            // The callback gets the same text that was logged, including the raw content, in place
            // of a result.
            onComplete(ResponseGift::ERROR_TYPE::SERVER_ERROR, text);
            return;
        }
        onComplete(response->error, response->result);
    };
    GameOrvex::WebRequest().PostJson(GetServerUrl(ServerMethod::gift), request, timeout, {this, onResult});
}

void ZarnowCentralClient::PostCustomDataToServer(OnSubmitComplete onComplete, const std::string& userId,
                                                 const std::string& json, const std::string& dataType, float timeout) {
    const RequestSubmit request{userId, dataType, json};
    const auto onResult = [onComplete](const WebRequestOrvex::Result& result) {
        // Here, unlike for gifts, a failed request ends at once and its body is not read.
        if (!result.IsSuccessful()) {
            Logging::LogIfDebug("Error posting support data \n" + result.errorMessage);
            onComplete(nullptr);
            return;
        }
        std::optional<ResponseSubmit> response;
        try {
            response = Readable(result.content).GetFromJsonContent<ResponseSubmit>();
        } catch (const std::exception&) {
            response.reset();
        }
        // The pointer leads into a local object, so it is valid only during the callback; a
        // receiver that needs the key later must copy it.
        onComplete(response ? &response->key : nullptr);
    };
    GameOrvex::WebRequest().PostJson(GetServerUrl(ServerMethod::submit), request, timeout, {this, onResult});
}

void ZarnowCentralClient::OnPostDebugDataToServer(const std::string& /*eventType*/, const void* /*sender*/,
                                                  GameFeatureArgs& args) {
    // Arguments of another type give null, and the event is then ignored without any callback.
    const auto* data = args.GetArgsAsValidType<SupportDataArgs>();
    if (!data) return;
    // The callback is copied out of the event's arguments because the answer arrives after the
    // broadcast is over. It takes a text, so a null key, meaning failure, becomes an empty one.
    const auto onComplete = [callback = data->onCompleteCallback](const std::string* key) {
        callback(key ? *key : std::string());
    };
    PostCustomDataToServer({this, onComplete}, data->userId, data->json, data->dataType, DEBUG_DATA_TIMEOUT);
}

// Allows 1 to 128 characters from ASCII letters, digits, "_", "-" and ".", with no leading dot. So
// "banner_1.png" passes, while "../x" fails on its first character and "a/b" on the slash. The
// ranges are written out so that the locale has no say; bytes outside ASCII fail.
bool ZarnowCentralClient::IsPlainFileName(const std::string& fileId) {
    if (fileId.empty() || fileId.size() > LONGEST_FILE_NAME || fileId.front() == '.') return false;
    return std::ranges::all_of(fileId, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// The callback gets null for a refused name, a cache error or a failed download, and otherwise the
// texture. It can run before this method returns, as it does for a refused name.
void ZarnowCentralClient::GetRemoteImage(const std::string& fileId, const std::string& remoteBucket,
                                         OnImageFetched onImageFetched) {
    // The name comes from the server and becomes both a file of the cache and a part of an address.
    if (!IsPlainFileName(fileId) || !IsPlainFileName(remoteBucket)) {
        Logging::LogError("Failed to GetRemoteImage. Not a plain file name: {}", fileId);
        onImageFetched(nullptr);
        return;
    }
    const auto onLoaded = [this, fileId, remoteBucket, onImageFetched](std::shared_ptr<Texture> texture,
                                                                       const std::string& error) {
        // A cache error ends the request without trying the network; only a missing or placeholder
        // texture leads to a download. The placeholder is known by its size alone, so both sides
        // must match.
        if (!error.empty()) {
            Logging::LogError("Failed to GetRemoteImage. " + error);
            onImageFetched(nullptr);
        } else if (!texture || (texture->Width() == Texture2DFileHandler::PLACEHOLDER_SIDE &&
                                texture->Height() == Texture2DFileHandler::PLACEHOLDER_SIDE)) {
            // Nothing cached, or a file that does not decode: fetch it again.
            Scheduler::Run(CoRequestTexture(fileId, remoteBucket, onImageFetched));
        } else {
            onImageFetched(std::move(texture));
        }
    };
    GameOrvex::FileManager().LoadFileAsync<Texture>(REMOTE_IMAGE_CACHE, fileId, {this, onLoaded});
}

void ZarnowCentralClient::PrecacheRemoteImage(const std::string& fileId, const std::string& remoteBucket) {
    // A file already in the store is not downloaded again; this looks only at its presence, not at
    // whether it decodes.
    if (fileId.empty() || GameOrvex::FileManager().HasFile(REMOTE_IMAGE_CACHE, fileId)) return;
    // Returns quietly for a refused name, as nobody is waiting for an image.
    if (!IsPlainFileName(fileId) || !IsPlainFileName(remoteBucket)) return;
    Scheduler::Run(CoRequestTexture(fileId, remoteBucket, {}));
}

// The parameters are taken by value so that the coroutine keeps its own copies; references could
// dangle once the caller has returned and the download is still being awaited.
Sequence ZarnowCentralClient::CoRequestTexture(std::string fileId, std::string bucket, OnImageFetched onImageFetched) {
    const std::string url = GetAssetUrl(bucket, fileId);
    const WebRequestOrvex::Handle request = GameOrvex::WebRequest().Get(url);
    co_await request->CoWait();

    // Refers into the request, so the handle above has to live as long as the result is used.
    const WebRequestOrvex::Result& result = request->GetResult();
    if (!result.IsSuccessful()) {
        // The status stands in when there is no message, for example "status 404".
        const std::string error =
            result.errorMessage.empty() ? fmt::format("status {}", result.statusCode) : result.errorMessage;
        Logging::LogError("Failed to dowload {} from {}. {}", fileId, url, error);
        onImageFetched(nullptr);
        co_return;
    }
    std::shared_ptr<Texture> texture = Texture2DFileHandler::GetTextureFromData(result.content);
    // Captures the name by copy, since the save may finish after the coroutine has ended. A failed
    // save is only logged; the caller still gets the image.
    const auto onSaved = [fileId](const std::string& error) {
        if (error.empty()) return;
        Logging::LogError("ZarnowCentralClient: Failed to SaveImageToCache for {} to file store {}. {}", fileId,
                          REMOTE_IMAGE_CACHE, error);
    };
    // Has to come before the move below, which empties the local pointer; in the other order the
    // store would be given a null texture.
    GameOrvex::FileManager().SaveFileAsync(REMOTE_IMAGE_CACHE, fileId, texture, {this, onSaved});
    onImageFetched(std::move(texture));
}
