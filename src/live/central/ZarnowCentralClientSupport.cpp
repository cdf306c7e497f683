/*
 * Gathers a SupportDataLite snapshot, turns it into JSON, and sends it by one of three routes: a
 * custom-data post to the server, a query parameter on a support page, or the body of a mail. Each
 * call gathers afresh, so nothing is kept between calls. The link to the privacy policy is opened
 * here too and carries no player data.
 */
#include "engine/core/Fields.h"
#include "framework/device/HttpUtility.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "framework/io/encoding/EncodingUtils.h"
#include "framework/player/UserInfo.h"
#include "live/central/SupportDataLite.h"
#include "live/central/ZarnowCentralClient.h"

// Support: the player's state goes to the server, and the support page or mail names where it went.

namespace {

constexpr float SUPPORT_TIMEOUT = 30;
constexpr const char* SUPPORT_DATA_TYPE = "support";

}  // namespace

// The record is filed under the current user's id with the type "support"; the caller learns the
// outcome only through onComplete, which is handed on to the post.
void ZarnowCentralClient::PostSupportData(OnSubmitComplete onComplete) {
    const std::shared_ptr<SupportDataLite> data = GameOrvex::InstanceOrvex()->GatherSupportData(false);
    PostCustomDataToServer(std::move(onComplete), GameOrvex::UserInfo().GetUserId(), Records::ToJson(*data),
                           SUPPORT_DATA_TYPE, SUPPORT_TIMEOUT);
}

// Unlike the post and the mail, this gathers with true, and adds the caller's key to the record
// before it is serialised.
std::string ZarnowCentralClient::LightSupportRecordJson(const std::string& extraDataKey) {
    const std::shared_ptr<SupportDataLite> data = GameOrvex::InstanceOrvex()->GatherSupportData(true);
    data->extraDataKey = extraDataKey;
    return Records::ToJson(*data);
}

void ZarnowCentralClient::OpenSupportLink(const std::string& key, const std::string& baseUrl) {
    NativeUtils::OpenUrl(baseUrl +
                         "?user_info=" + EncodingUtils::StringObfucator::ToBase64(LightSupportRecordJson(key)));
}

std::string ZarnowCentralClient::GetUserDataForSupportEmail(bool humanReadable) {
    const std::shared_ptr<SupportDataLite> data = GameOrvex::InstanceOrvex()->GatherSupportData(false);
    const std::string json = Records::ToJson(*data, humanReadable);
    // The flag acts twice: true has ToJson write the readable form and puts that text in the mail
    // as it is, false sends the JSON as Base64.
    return "Tell us what went wrong:\n <here>\n\n-----------------------------\n" +
           NativeUtils::GetUserDataForFeedbackEmail() + "\n" + "support data= \n" +
           (humanReadable ? json : EncodingUtils::StringObfucator::ToBase64(json));
}

void ZarnowCentralClient::OpenSupportEmail(bool humanReadable) {
    HttpUtility::EmailTo(GameOrvex::GameSettings().SupportEmail(),
                         "Support Request uid: " + GameOrvex::UserInfo().GetUserId(),
                         GetUserDataForSupportEmail(humanReadable));
}

void ZarnowCentralClient::OpenPrivacyPolicyLink() {
    const std::string& link = GameOrvex::GameSettings().PrivacyUrl();
    NativeUtils::OpenUrl(link, link);
}
