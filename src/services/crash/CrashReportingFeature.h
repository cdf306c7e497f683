#pragma once

#include <exception>
#include <string>

#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventTypes.h"

class ANRException;

/// Crash reports: a trail of breadcrumbs (screens, dialogs, error lines) and non-fatal exceptions, including the
/// watchdog's reports that the game stopped responding, handed to the crash reporter with the player's id.
class CrashReportingFeature : public GameFeature {
public:
    using GameFeature::GameFeature;
    ~CrashReportingFeature() override;

    bool LoadSettings() override { return true; }
    void Init() override;

    virtual void ReportLog(const std::string& text) = 0;
    virtual void ReportException(const std::exception& exception) = 0;
    virtual void SetUserID(const std::string& userId) = 0;

private:
    void OnScreenOpened(const StringEventArgs& args) { ReportLog(args.value); }
    void OnException(const ExceptionEventArgs& args) { ReportException(args.exception); }
    void OnLog(const StringEventArgs& args) { ReportLog(args.value); }
    void OnScreenEvent(const GameFeatureEventTypes::Ui::OnScreenEventArgs& args);
    void OnDialogEvent(const GameFeatureEventTypes::Ui::OnDialogEventArgs& args);
    void OnANR(const ANRException& exception);
    void OnTaskError(const std::string& text) { ReportLog(text); }
};
