#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/telemetry/JsonLinesFile.h"

/// The desktop analytics back end: every event, user property and user id goes as one line to "analytics.jsonl" in
/// the profile, while collection is on. Nothing leaves the machine.
class AnalyticsService {
public:
    using Parameter = std::variant<std::string, int64_t, double>;
    using Parameters = std::vector<std::pair<std::string, Parameter>>;

    static AnalyticsService& Instance();

    void SetCollectionEnabled(bool enabled) { m_collecting = enabled; }
    bool IsCollectionEnabled() const { return m_collecting; }
    void SetUserId(const std::string& id);
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogEvent(const std::string& name, const Parameters& parameters = {});
    /// Events sent in this run, for a test to look at.
    const std::vector<std::string>& EventsSent() const { return m_sent; }
    void ResetForTests();

private:
    JsonLinesFile m_file{"analytics.jsonl"};
    bool m_collecting = true;
    std::vector<std::string> m_sent;
};
