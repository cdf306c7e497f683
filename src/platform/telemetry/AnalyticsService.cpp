/*
 * Stamps user ids, user properties and events with the UTC time and a kind, and appends each as a
 * JSON line through the shared m_file. Turning collection off stops events before a line is built.
 */
#include "platform/telemetry/AnalyticsService.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/ResetHook.h"

namespace {
const ResetHook s_reset([] { AnalyticsService::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);

Json Line(const char* kind) {
    Json line = Json::Object();
    line.Set("time", WallClock::UtcNow().ToString("%Y-%m-%dT%H:%M:%SZ"));
    line.Set("kind", kind);
    return line;
}
}  // namespace

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::ResetForTests() {
    m_collecting = true;
    m_sent.clear();
}

void AnalyticsService::SetUserId(const std::string& id) {
    Json line = Line("userId");
    line.Set("value", id);
    m_file.Append(line);
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Json line = Line("userProperty");
    line.Set("name", name);
    line.Set("value", value);
    m_file.Append(line);
}

// The name goes into m_sent whatever Append returns, so EventsSent also counts events whose line
// could not be written.
void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    if (!m_collecting) return;
    Json line = Line("event");
    line.Set("name", name);
    Json params = Json::Object();
    // The visit builds the Json from the type the variant holds, so a number is passed on as a
    // number, not as text.
    for (const auto& [key, value] : parameters) {
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the analyzer loses its way in visit's table of calls
        std::visit([&](const auto& v) { params.Set(key, Json(v)); }, value);
    }
    line.Set("parameters", std::move(params));
    m_file.Append(line);
    m_sent.push_back(name);
}
