/*
 * Keeps the league's saved record and turns the XP events waiting in it into scrambled text and
 * back. In memory the events live in m_decodedCache, while the save holds only m_xpEventCacheData;
 * XpEventCache decodes that text on first need and OnBeforeSave writes it afresh. Encoding takes
 * the JSON as UTF-16 units, XORs them with a key hashed from the user id and stores them as UTF-8;
 * decoding runs backwards. Both need m_currentUserId, so the id has to be in place before the
 * cache is first read.
 */
#include "leagues/manager/WeeklyLeagueManagerState.h"

#include "engine/core/Fields.h"
#include "engine/core/Utf.h"

namespace {

// Scrambled units are stored as UTF-8. A unit that is half of a surrogate pair without its other half has no UTF-8
// form, so it is written as this private-use marker followed by a private-use character that carries it; the marker
// itself is written twice.
constexpr char16_t LONE_MARK = u'\uF8FF';
// A surrogate's offset from 0xD800 added to this gives 0xE000 to 0xE7FF, which never reaches the
// marker 0xF8FF, so a carried half cannot be mistaken for a doubled marker.
constexpr char32_t LONE_BASE = 0xE000;

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string StoreUnits(const std::u16string& units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (IsHigh(unit) && i + 1 < units.size() && IsLow(units[i + 1])) {
            // For example, the pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            Utf::Append(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(unit) || IsLow(unit)) {
            Utf::Append(text, LONE_MARK);
            Utf::Append(text, LONE_BASE + (unit - 0xD800));
        } else if (unit == LONE_MARK) {
            Utf::Append(text, LONE_MARK);
            Utf::Append(text, LONE_MARK);
        } else {
            Utf::Append(text, unit);
        }
    }
    return text;
}

std::u16string ReadUnits(const std::string& text) {
    const std::u16string stored = Utf::ToUtf16(text);
    std::u16string units;
    for (size_t i = 0; i < stored.size(); ++i) {
        // A marker that ends the text has nothing to carry and is kept as an ordinary unit.
        if (stored[i] == LONE_MARK && i + 1 < stored.size()) {
            const char16_t next = stored[++i];
            units += next == LONE_MARK ? LONE_MARK : static_cast<char16_t>(0xD800 + (next - LONE_BASE));
        } else {
            units += stored[i];
        }
    }
    return units;
}

std::u16string Scramble(std::u16string units, uint32_t key) {
    // XOR can turn an ordinary letter into half a surrogate pair: 0x0041 under a key ending in
    // D800 becomes 0xD841, which is why callers pass the result to StoreUnits when it becomes
    // text.
    for (char16_t& unit : units) unit = static_cast<char16_t>((unit ^ key) & 0xFFFF);
    return units;
}

}  // namespace

void WeeklyLeagueManagerState::AddXpEventCache::Describe(Fields& fields) { fields("events", events); }

void WeeklyLeagueManagerState::PendingResult::Describe(Fields& fields) {
    fields("userId", userId);
    fields("result", result);
}

void WeeklyLeagueManagerState::BanRecord::Describe(Fields& fields) {
    fields("id", id);
    fields("n", n);
}

void WeeklyLeagueManagerState::Describe(Fields& fields) {
    fields("m_currentUserId", m_currentUserId);
    fields("m_currentToken", m_currentToken);
    fields("m_xpEventSent", m_xpEventSent);
    fields("m_xpEventsConfirmed", m_xpEventsConfirmed);
    fields("m_failedXpSends", m_failedXpSends);
    fields("m_appliedServerSync", m_appliedServerSync);
    fields("m_incompVerNumber", m_incompVerNumber);
    fields("m_authFailure", m_authFailure);
    fields("m_autoRegRetryTime", m_autoRegRetryTime);
    fields("m_killSwitch", m_killSwitch);
    fields("m_pendingResult", m_pendingResult);
    fields("m_banRecords", m_banRecords);
    fields("m_localDisplayName", m_localDisplayName);
    fields("m_xpEventCacheData", m_xpEventCacheData);
}

// Asking XpEventCache first decodes a text that has not been read yet, so its events are carried
// into the new one.
void WeeklyLeagueManagerState::OnBeforeSave() {
    const AddXpEventCache* cache = XpEventCache();
    m_xpEventCacheData = cache ? Encrypt(*cache, m_currentUserId) : "";
}

WeeklyLeagueManagerState::AddXpEventCache* WeeklyLeagueManagerState::XpEventCache() {
    if (m_decodedCache) return &*m_decodedCache;
    if (m_xpEventCacheData.empty()) return nullptr;
    m_decodedCache = FromEncryptedData(m_xpEventCacheData, m_currentUserId);
    if (!m_decodedCache) m_xpEventCacheData.clear();
    return m_decodedCache ? &*m_decodedCache : nullptr;
}

WeeklyLeagueManagerState::AddXpEventCache& WeeklyLeagueManagerState::CreateXpEventCache() {
    if (AddXpEventCache* cache = XpEventCache()) return *cache;
    return m_decodedCache.emplace();
}

// Both forms have to go: a remaining text would be decoded again on the next read, and a remaining
// decoded cache would be written back by the next save.
void WeeklyLeagueManagerState::ClearXpEventCache() {
    m_decodedCache.reset();
    m_xpEventCacheData.clear();
}

std::string WeeklyLeagueManagerState::SimpleEncryptDecrypt(const std::string& text, uint32_t key) {
    return StoreUnits(Scramble(ReadUnits(text), key));
}

uint32_t WeeklyLeagueManagerState::GetKey(const std::string& userId) {
    return static_cast<uint32_t>(NetUtils::GetUInt64Hash(userId) & 0xFFFFFFFFu);
}

std::string WeeklyLeagueManagerState::Encrypt(const AddXpEventCache& cache, const std::string& userId) {
    // The JSON is plain UTF-8 rather than StoreUnits output, so ReadUnits would misread a marker
    // character in it as an escape.
    return StoreUnits(Scramble(Utf::ToUtf16(Records::ToJson(cache)), GetKey(userId)));
}

std::optional<WeeklyLeagueManagerState::AddXpEventCache> WeeklyLeagueManagerState::FromEncryptedData(
    const std::string& text, const std::string& userId) {
    const std::u16string plain = Scramble(ReadUnits(text), GetKey(userId));
    const auto json = Json::Parse(Utf::FromUtf16(plain));
    // Text scrambled under another id normally fails here, as does JSON of another shape. The name
    // has to match the one in AddXpEventCache's Describe.
    if (!json || !json->IsObject() || !json->Find("events") || !(*json)["events"].IsArray()) return std::nullopt;
    AddXpEventCache cache;
    Records::OverwriteFromValue(*json, cache);
    return cache;
}
