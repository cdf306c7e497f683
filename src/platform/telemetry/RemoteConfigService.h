#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// The desktop remote configuration: key-value pairs read from "remoteConfig.json" in the profile, a JSON object
/// whose values are texts (or anything else, which is kept as its JSON). A fetch reads the file on a worker thread;
/// activating makes the fetched values the ones that are read. Values fetched less than the cache expiry ago are
/// served again without reading.
class RemoteConfigService {
public:
    enum class FetchStatus { SUCCESS = 0, FAILURE = 1, WAITING = 2 };
    enum class FailureReason { NONE = 0, THROTTLED = 1, ERROR = 2 };

    static RemoteConfigService& Instance();

    void SetDefaults(std::map<std::string, std::string> defaults) { m_defaults = std::move(defaults); }
    /// `done` runs on the worker thread, with whether the fetch succeeded.
    void Fetch(double cacheExpirySeconds, std::function<void(bool succeeded, const std::string& error)> done);
    FetchStatus LastFetchStatus() const;
    FailureReason LastFailureReason() const;
    bool Activate();
    std::vector<std::string> Keys() const;
    /// Empty when the key has no value.
    std::string GetString(const std::string& key) const;
    void ResetForTests();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_fetched;
    std::map<std::string, std::string> m_active;
    FetchStatus m_status = FetchStatus::SUCCESS;
    FailureReason m_reason = FailureReason::NONE;
    std::optional<double> m_fetchedAt;
};
