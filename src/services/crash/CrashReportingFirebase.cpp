/*
 * Delivers text, exceptions and the player's id to CrashReporter, with FirebaseCommon's state as
 * the gate before each call. Nothing is queued here, so what arrives before that state is READY is
 * lost.
 */
#include "services/crash/CrashReportingFirebase.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/UserInfo.h"
#include "platform/telemetry/CrashReporter.h"
#include "services/crash/ANRReporter.h"
#include "services/crash/FirebaseCommon.h"

void CrashReportingFirebase::Init() {
    CrashReportingFeature::Init();
    // The player's id waits for this callback, because SetUserID would drop it any earlier. With
    // no user info shared yet, "UNKNOWN" is set instead.
    FirebaseCommon::InitCommon({this, [this](bool ready) {
                                    if (!ready) return;
                                    UserInfo* user = nullptr;
                                    FeatureManager().GetSharedProperty(SharedFeatureKeys::USER_INFO, user);
                                    SetUserID(user ? user->GetUserId() : "UNKNOWN");
                                }});
}

void CrashReportingFirebase::SetUserID(const std::string& userId) {
    if (!FirebaseCommon::IsReadyToGo()) return;
    CrashReporter::Instance().SetUserId(userId);
    Logging::LogIfDebug("Analytics - Setting user ID to : {}", userId);
}

void CrashReportingFirebase::ReportLog(const std::string& text) {
    if (FirebaseCommon::IsReadyToGo()) CrashReporter::Instance().Log(text);
}

void CrashReportingFirebase::ReportException(const std::exception& exception) {
    if (!FirebaseCommon::IsReadyToGo()) return;
    // Only an ANRException brings its own stack trace; for other exceptions the cast gives null
    // and an empty trace is sent.
    const auto* anr = dynamic_cast<const ANRException*>(&exception);
    CrashReporter::Instance().RecordException(exception.what(), anr ? anr->StackTrace() : "");
}
