/*
 * Builds a mailto link for the platform to open, escaping subject and body so that an & inside
 * them cannot start another field.
 */
#include "framework/device/HttpUtility.h"

#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/encoding/Url.h"

void HttpUtility::EmailTo(const std::string& address, const std::string& subject, const std::string& body) {
    const std::string link = "mailto:" + address + "?subject=" + Url::Escape(subject) + "&body=" + Url::Escape(body);
    Logging::LogIfDebug("Emailing with url: {}", link);
    Platform::Links().Open(link);
}
