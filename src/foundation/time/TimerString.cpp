/*
 * Formats seconds as clock text in one reused buffer, and skips the work while the whole second is
 * unchanged, unless hundredths are shown.
 */
#include "foundation/time/TimerString.h"

#include <fmt/format.h>

#include "engine/core/Math.h"

void TimerString::SetTime(float seconds) {
    const int whole = Math::TruncateToInt(seconds);
    if (whole == Math::TruncateToInt(m_seconds) && m_acc != Accuracy::HUNDREDTHS) return;
    m_seconds = seconds;

    m_timeBuilder.clear();
    const auto out = std::back_inserter(m_timeBuilder);
    // 3725 seconds give 1:02:05, while 75 give 1:15 with no hour.
    if (whole >= 3600) {
        fmt::format_to(out, "{}:{:02}", whole / 3600, whole / 60 % 60);
    } else {
        fmt::format_to(out, "{}", whole / 60);
    }
    if (m_acc != Accuracy::MINUTES) fmt::format_to(out, ":{:02}", whole % 60);
    if (m_acc == Accuracy::HUNDREDTHS) {
        // Cut off, not rounded: 1.999 ends in .99.
        fmt::format_to(out, ".{:02}", Math::TruncateToInt((seconds - std::trunc(seconds)) * 100.0f));
    }
}

void TimerString::SetAccuracy(Accuracy accuracy) {
    m_acc = accuracy;
    SetTime(m_seconds);
}
