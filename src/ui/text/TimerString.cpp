/*
 * Formats a time in seconds and caches the string, so that a caller may set the time each frame at
 * little cost. Both setters end in Rewrite when the reading may have changed.
 */
#include "ui/text/TimerString.h"

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace Orvex {

void TimerString::SetTime(float seconds) {
    const bool changed = Math::TruncateToInt(seconds) != Math::TruncateToInt(m_seconds);
    m_seconds = seconds;
    // Hundredths can change within one whole second, so they are rewritten each time.
    if (changed || m_acc == Accuracy::HUNDREDTHS) Rewrite();
}

void TimerString::SetAccuracy(Accuracy accuracy) {
    m_acc = accuracy;
    Rewrite();
}

void TimerString::Rewrite() {
    const int whole = Math::TruncateToInt(m_seconds);
    const int hours = whole / 3600;
    const int minutes = whole / 60 % 60;
    // 3665 seconds give "1:01" here and "1:01:05" after the next step; 65 seconds give "1" and
    // then "1:05".
    m_timeBuilder = hours > 0 ? fmt::format("{}:{:02}", hours, minutes) : std::to_string(minutes);
    if (m_acc >= Accuracy::SECONDS) m_timeBuilder += fmt::format(":{:02}", whole % 60);
    if (m_acc == Accuracy::HUNDREDTHS) {
        // For 5.25 seconds this is 525 - 500, so ".25".
        m_timeBuilder += fmt::format(".{:02}", Math::TruncateToInt(m_seconds * 100) - whole * 100);
    }
}

}  // namespace Orvex
