#pragma once

#include <string>

#include "platform/telemetry/JsonLinesFile.h"

/// The desktop crash reporter: a breadcrumb log, non-fatal exceptions with their stack traces and the player's id,
/// each as one line of "crashes.jsonl" in the profile. Any thread may call it.
class CrashReporter {
public:
    static CrashReporter& Instance();

    void SetUserId(const std::string& id);
    void Log(const std::string& text);
    void RecordException(const std::string& message, const std::string& stackTrace);
    int ExceptionsRecorded() const { return m_exceptions; }
    void ResetForTests() { m_exceptions = 0; }

private:
    JsonLinesFile m_file{"crashes.jsonl"};
    int m_exceptions = 0;
};
