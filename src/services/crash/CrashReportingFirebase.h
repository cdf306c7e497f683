#pragma once

#include "services/crash/CrashReportingFeature.h"

/// Crash reports to the platform's crash reporter, once the shared back-end start-up is ready; dropped before.
class CrashReportingFirebase : public CrashReportingFeature {
public:
    using CrashReportingFeature::CrashReportingFeature;

    void Init() override;
    void ReportLog(const std::string& text) override;
    void ReportException(const std::exception& exception) override;
    void SetUserID(const std::string& userId) override;
    void PlatformInit(const std::string& userId) { SetUserID(userId); }
};
