/*
 * Reads settings from a JSON file on a task and serves them over built-in defaults. Values pass
 * through three maps: Fetch fills m_fetched, Activate copies it to m_active, and Keys and
 * GetString look in m_active before m_defaults. Fetched values therefore stay unseen until
 * Activate is called.
 */
#include "platform/telemetry/RemoteConfigService.h"

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "platform/Platform.h"

namespace {
const ResetHook s_reset([] { RemoteConfigService::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);
constexpr const char* FILE_NAME = "remoteConfig.json";
}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

void RemoteConfigService::ResetForTests() {
    const std::lock_guard lock(m_mutex);
    m_defaults.clear();
    m_fetched.clear();
    m_active.clear();
    m_status = FetchStatus::SUCCESS;
    m_reason = FailureReason::NONE;
    m_fetchedAt.reset();
}

void RemoteConfigService::Fetch(double cacheExpirySeconds, std::function<void(bool, const std::string&)> done) {
    const double now = Time::PreciseUnscaledNow();
    {
        const std::lock_guard lock(m_mutex);
        // With values fetched at 100 and an expiry of 60, a call at 150 is served from the cache,
        // and one at 160 reads the file again. The status is left as it was.
        if (m_fetchedAt && now - *m_fetchedAt < cacheExpirySeconds) {
            Tasks::Run([done] { done(true, ""); });
            return;
        }
        m_status = FetchStatus::WAITING;
    }
    const std::filesystem::path file = Platform::ProfileFolder() / FILE_NAME;
    Tasks::Run([this, file, now, done] {
        std::map<std::string, std::string> values;
        std::string error;
        std::ifstream in(file);
        // A file that does not open leaves the error empty, so the fetch succeeds with no values,
        // and activating it falls back to the defaults.
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            const std::optional<Json> json = Json::Parse(text.str(), &error);
            if (json && json->IsObject()) {
                for (const auto& member : json->Members()) {
                    values[member.key] = member.value.IsString() ? member.value.AsString() : member.value.Dump();
                }
            } else if (error.empty()) {
                error = "not a JSON object";
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            m_status = error.empty() ? FetchStatus::SUCCESS : FetchStatus::FAILURE;
            m_reason = error.empty() ? FailureReason::NONE : FailureReason::ERROR;
            // A failed fetch keeps the earlier values and their time, which is when Fetch was
            // called, not when reading ended.
            if (error.empty()) {
                m_fetched = std::move(values);
                m_fetchedAt = now;
            }
        }
        // Called with the mutex released, so that `done` may call Activate or GetString without
        // deadlocking.
        done(error.empty(), error);
    });
}

RemoteConfigService::FetchStatus RemoteConfigService::LastFetchStatus() const {
    const std::lock_guard lock(m_mutex);
    return m_status;
}

RemoteConfigService::FailureReason RemoteConfigService::LastFailureReason() const {
    const std::lock_guard lock(m_mutex);
    return m_reason;
}

bool RemoteConfigService::Activate() {
    const std::lock_guard lock(m_mutex);
    // Replaces the whole map: a key missing from the latest fetch goes back to its default.
    m_active = m_fetched;
    return true;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> keys;
    keys.reserve(m_active.size());
    for (const auto& [key, value] : m_active) keys.push_back(key);
    // With b active and defaults a and b, the result is b, a: no duplicates, but not sorted
    // overall.
    for (const auto& [key, value] : m_defaults) {
        if (!m_active.contains(key)) keys.push_back(key);
    }
    return keys;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_active.find(key); found != m_active.end()) return found->second;
    if (const auto found = m_defaults.find(key); found != m_defaults.end()) return found->second;
    return {};
}
