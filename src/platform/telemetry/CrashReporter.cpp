/*
 * Writes the player's id, log texts and exceptions as timed JSON lines to one file, all built by
 * the same Line helper so that they share the fields time, kind and text.
 */
#include "platform/telemetry/CrashReporter.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/ResetHook.h"

namespace {
const ResetHook s_reset([] { CrashReporter::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);

Json Line(const char* kind, const std::string& text) {
    Json line = Json::Object();
    line.Set("time", WallClock::UtcNow().ToString("%Y-%m-%dT%H:%M:%SZ"));
    line.Set("kind", kind);
    line.Set("text", text);
    return line;
}
}  // namespace

CrashReporter& CrashReporter::Instance() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::SetUserId(const std::string& id) { m_file.Append(Line("userId", id)); }

void CrashReporter::Log(const std::string& text) { m_file.Append(Line("log", text)); }

// The message takes the common text field and the trace is added beside it. The count goes up even
// if Append wrote nothing.
void CrashReporter::RecordException(const std::string& message, const std::string& stackTrace) {
    Json line = Line("exception", message);
    line.Set("stackTrace", stackTrace);
    m_file.Append(line);
    ++m_exceptions;
}
