/*
 * Turns events from across the game into calls on three pure virtual methods, so a derived class
 * only has to deliver them. Init subscribes to task errors, not-responding reports and the host's
 * feature events; each handler then reduces its arguments to one line of text or an exception.
 */
#include "services/crash/CrashReportingFeature.h"

#include "engine/core/EnumNames.h"
#include "framework/async/TaskUtils.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/FeatureManager.h"
#include "services/crash/ANRReporter.h"

namespace Ui = GameFeatureEventTypes::Ui;
namespace Analytics = GameFeatureEventTypes::Analytics;

CrashReportingFeature::~CrashReportingFeature() {
    // These two lists live outside the feature, so its entries must go before it does, or a later
    // report would call a destroyed object.
    TaskUtils::ErrorLogMethod() -= Action<const std::string&>(this, &CrashReportingFeature::OnTaskError);
    ANRReporter::RemoveHandler({this, &CrashReportingFeature::OnANR});
}

void CrashReportingFeature::Init() {
    const Action<const std::string&> taskError(this, &CrashReportingFeature::OnTaskError);
    // Removed before being added, so that running Init again leaves one registration rather than
    // two and a task error is not logged twice.
    TaskUtils::ErrorLogMethod() -= taskError;
    TaskUtils::ErrorLogMethod() += taskError;
    ANRReporter::RemoveHandler({this, &CrashReportingFeature::OnANR});
    ANRReporter::AddHandler({this, &CrashReportingFeature::OnANR});
    ::FeatureManager& features = FeatureManager();
    features.ListenForGameFeatureEvent(AnalyticsEventTypes::EVENT_SCREEN_OPENED,
                                       {this, &CrashReportingFeature::OnScreenOpened});
    features.ListenForGameFeatureEvent(Analytics::OnExceptionReported, {this, &CrashReportingFeature::OnException});
    // Reported errors share OnLog with plain log lines, so they become breadcrumbs and not
    // recorded exceptions.
    features.ListenForGameFeatureEvent(Analytics::OnReportError, {this, &CrashReportingFeature::OnLog});
    features.ListenForGameFeatureEvent(Analytics::OnReportLog, {this, &CrashReportingFeature::OnLog});
    features.ListenForGameFeatureEvent(Ui::OnScreenEvent, {this, &CrashReportingFeature::OnScreenEvent});
    features.ListenForGameFeatureEvent(Ui::OnDialogEvent, {this, &CrashReportingFeature::OnDialogEvent});
}

void CrashReportingFeature::OnScreenEvent(const Ui::OnScreenEventArgs& args) {
    ReportLog(fmt::format("OnScreenEvent: {} {}", args.id,
                          EnumTable::Of<Ui::OnScreenEventArgs::ScreenEvent>().NameOf(static_cast<int>(args.ev))));
}

void CrashReportingFeature::OnDialogEvent(const Ui::OnDialogEventArgs& args) {
    ReportLog(fmt::format("OnDialogEvent: {} {}", args.id,
                          EnumTable::Of<Ui::OnDialogEventArgs::DialogEvent>().NameOf(static_cast<int>(args.evType))));
}

// Passed on by reference, which keeps the dynamic type: an override of ReportException can still
// find the ANRException and its stack trace.
void CrashReportingFeature::OnANR(const ANRException& exception) { ReportException(exception); }
