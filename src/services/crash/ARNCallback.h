#pragma once

#include <string>

#include "framework/diagnostics/Logging.h"
#include "framework/host/HostNeighbours.h"
#include "services/crash/ANRReporter.h"

/// Hears from the host's watchdog, on the main thread, that the game had stopped responding.
class ARNCallback : public NotRespondingCallback {
public:
    void onANRStarted() override { Logging::LogIfDebug("ANRWatchDog interface was connected successfully"); }

    void onANRTriggered(const std::string& error, const std::string& stackTrace) override {
        Logging::LogError("ANR detected from watchdog!: {}", error);
        Logging::LogError("ANR Stack Trace:\n{}", stackTrace);
        ANRReporter::Report(ANRException(error, stackTrace));
    }
};
