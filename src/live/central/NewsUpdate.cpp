/*
 * Reads news sent by the server, keeps it sorted by sequence number and decides what the player is
 * shown. UpdateNewsFromServer parses and validates an update, stores it through SetNewsRecieved
 * and then broadcasts the change. GetNews and GetNewsState compare the stored updates with the
 * saved acknowledgement, which AcknowledgeNews moves forward. Texts lie in one flat array, six
 * entries to a language, and are reached through GetLocalNews.
 */
#include "live/central/NewsUpdate.h"

#include <strings.h>

#include <algorithm>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/StateSaveContainer.h"
#include "ui/localisation/StringTable.h"

namespace {

constexpr const char* NEWS_BUCKET = "news";

// Ignores case but compares the whole code: "EN" equals "en", while "en-US" does not.
bool SameLanguage(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

void ZarnowCentralClient::NewsUpdate::Describe(Fields& fields) {
    fields("seq", seq);
    fields("imageUrl", imageUrl);
    fields("sticker", sticker);
    fields("expiryDate", expiryDate);
    fields("options", options);
    fields("verMin", verMin);
    fields("verMax", verMax);
    fields("strArray", strArray);
}

bool ZarnowCentralClient::NewsUpdate::Validate() const {
    // Twelve strings make two languages; thirteen would leave an incomplete one, so the news is
    // refused.
    if (strArray.empty() || strArray.size() % NewsArrayIndicies::COUNT != 0) return false;
    for (int index = 0; index < NumLocalNews(); ++index) {
        if (GetLocalNews(index).body.empty()) return false;
    }
    return true;
}

bool ZarnowCentralClient::NewsUpdate::ShouldIgnore(const std::string& languageCode) const {
    if (OptionShowEvenIfNotLocalised()) return false;
    for (int index = 0; index < NumLocalNews(); ++index) {
        if (SameLanguage(GetLocalNewsLanguageCode(index), languageCode)) return false;
    }
    return true;
}

// Language 1 starts at entry 6, so its body is entry 1 * 6 + 2 = 8. A position past the end yields
// an empty string instead of failing.
ZarnowCentralClient::NewsUpdate::LocalNews ZarnowCentralClient::NewsUpdate::GetLocalNews(int index) const {
    const auto at = [&](int offset) {
        const size_t position = size_t(index) * NewsArrayIndicies::COUNT + size_t(offset);
        return position < strArray.size() ? strArray[position] : std::string();
    };
    using I = NewsArrayIndicies;
    // The order follows LocalNews's members, not the array. The initialisation is by position, so
    // reordering those members means reordering this line.
    return {at(I::LANG_CODE), at(I::BODY), at(I::LINK_URL), at(I::TITLE), at(I::LINK_BUTTON), at(I::LINK_URL_2)};
}

// An empty code skips the search and gets the first language's texts.
ZarnowCentralClient::NewsUpdate::LocalNews ZarnowCentralClient::NewsUpdate::GetLocalNews(
    const std::string& languageCode) const {
    for (int index = 0; !languageCode.empty() && index < NumLocalNews(); ++index) {
        if (SameLanguage(GetLocalNewsLanguageCode(index), languageCode)) return GetLocalNews(index);
    }
    return GetLocalNews(0);
}

std::string ZarnowCentralClient::NewsUpdate::GetLocalNewsLanguageCode(int index) const {
    return GetLocalNews(index).lang;
}

void ZarnowCentralClient::NewsUpdate::PrepareNewsImage(Action<> onComplete) {
    if (imageUrl.empty()) {
        onComplete();
        return;
    }
    const auto onFetched = [this, onComplete](std::shared_ptr<Texture> texture) {
        // A null result leaves the earlier texture in place. onComplete runs either way, so a
        // caller has to ask IsImageReady whether there is a picture.
        if (texture) m_texture = std::move(texture);
        onComplete();
    };
    GameOrvex::ZarnowCentral().GetRemoteImage(GetNewsImageFileId(imageUrl), NEWS_BUCKET, {this, onFetched});
}

void ZarnowCentralClient::NewsUpdates::SetNewsRecieved(std::shared_ptr<NewsUpdate> update) {
    const auto same = std::ranges::find(news, update->seq, &NewsUpdate::seq);
    if (same != news.end()) {
        *same = std::move(update);
    } else {
        // Copied rather than moved, because the next line still uses update.
        news.push_back(update);
        update->PrepareNewsImage();
    }
    // GetNews and HasFreshNews rely on this order: one takes the first match, the other looks only
    // at the last entry.
    std::ranges::stable_sort(news, {}, &NewsUpdate::seq);
}

bool ZarnowCentralClient::NewsUpdates::CheckIfNewsUpdateShouldShow(const NewsUpdate& update) const {
    if (update.ShouldIgnore(StringTable::GetLanguageCode())) return false;
    return update.verMin == 0 || GameOrvex::InstanceOrvex()->Version() >= update.verMin;
}

std::shared_ptr<ZarnowCentralClient::NewsUpdate> ZarnowCentralClient::NewsUpdates::GetNews(int64_t ack) const {
    std::shared_ptr<NewsUpdate> last;
    for (const std::shared_ptr<NewsUpdate>& update : news) {
        if (!CheckIfNewsUpdateShouldShow(*update)) continue;
        // With updates 3, 5 and 8 all showable, an ack of 5 returns 8. An ack of 8 finds nothing
        // newer and returns 8 again, as old news.
        if (update->seq > ack) return update;
        last = update;
    }
    return last;
}

// The order of the checks sets the priority. Immediate display wins over "don't attract", but only
// once the banner is ready; until then such news counts as ordinary unread news, or as old news if
// it must not attract.
ZarnowCentralClient::NewsState ZarnowCentralClient::NewsUpdates::GetNewsState(int64_t ack) const {
    if (m_canShowNewsCheckDelegate && !m_canShowNewsCheckDelegate()) return NewsState::NONE;
    const std::shared_ptr<NewsUpdate> update = GetNews(ack);
    if (!update) return NewsState::NONE;
    if (update->seq <= ack) return NewsState::OLD_NEWS;
    if (update->OptionShowImmediately() && update->IsImageReady()) return NewsState::IMMEDIATE_UNREAD_NEWS;
    if (update->OptionDontAttract()) return NewsState::OLD_NEWS;
    return NewsState::UNREAD_NEWS;
}

// Parses into a new object, so a rejected update leaves the stored news untouched. An exception
// and a false result are handled alike. The broadcast comes after the store, so that listeners
// which query the state find the new entry.
void ZarnowCentralClient::UpdateNewsFromServer(const std::string& json) {
    if (json.empty()) return;
    auto update = std::make_shared<NewsUpdate>();
    bool read = false;
    try {
        read = Records::Overwrite(json, *update);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read || !update->Validate()) {
        Logging::LogError("ZarnCentralClient: UpdateNewsFromServer - news was rejected.");
        return;
    }
    m_newsUpdates->SetNewsRecieved(std::move(update));
    Broadcast(GameFeatureEventTypes::ZarnCentral::OnNewsUpdated);
}

ZarnowCentralClient::NewsState ZarnowCentralClient::GetNewsState() const {
    return m_newsUpdates->GetNewsState(NewsSeqAck());
}

std::shared_ptr<ZarnowCentralClient::NewsUpdate> ZarnowCentralClient::GetNews() const {
    return m_newsUpdates->GetNews(NewsSeqAck());
}

// The acknowledgement never goes back: acknowledging 5 when it stands at 8 keeps 8. Since ack is a
// reference, the assignment changes the state directly. Listeners are told again only if the
// newest update is still unread.
void ZarnowCentralClient::AcknowledgeNews(const NewsUpdate& news) {
    Logging::LogIfDebug("ZarnowCentralClient: News Acked");
    int64_t& ack = State().newsSeqAck;
    ack = std::max(ack, news.seq);
    if (m_newsUpdates->HasFreshNews(ack)) Broadcast(GameFeatureEventTypes::ZarnCentral::OnNewsUpdated);
}

void ZarnowCentralClient::RegisterCanShowNewsDelegate(Delegate<bool()> canShowNews) {
    m_newsUpdates->m_canShowNewsCheckDelegate = std::move(canShowNews);
}

// Takes the part after the last slash up to its first dot, so "news/banner.v2.png" becomes
// "banner". Images with the same name in different folders therefore share one id.
std::string ZarnowCentralClient::GetNewsImageFileId(const std::string& url) {
    const size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return name.substr(0, name.find('.'));
}
