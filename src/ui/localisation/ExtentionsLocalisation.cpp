/*
 * Puts terms or literal text on a label, and words a time span in one unit. Both setters log an
 * error and return when the label is null. The timer helper gets its wording from StringTable, so
 * the builder ends up with finished text in the current language, not with a term that a label
 * could follow.
 */
#include "ui/localisation/ExtentionsLocalisation.h"

#include "engine/text/TextBlock.h"
#include "ui/localisation/CommonTermDefines.h"
#include "ui/localisation/StringTable.h"

using ExtensionsStringBuilder::TimerComponent;

void ExtentionsLocalisation::SetLocalisionTerm(TextBlock* label, const std::string& term) {
    if (!label) return Log::Error("SetLocalisionTerm was called on a null object");
    label->SetTerm(term);
}

void ExtentionsLocalisation::SetTextNonLocalised(TextBlock* label, const std::string& text, bool) {
    if (!label) return Log::Error("SetTextNonLocalised was called on a null object");
    label->SetText(text);
}

void ExtentionsLocalisation::FormatTimerSingleUnit(std::string& builder, TimeSpan span, TimerComponent smallest,
                                                   TimerComponent largest) {
    using namespace CommonTermDefines;
    const struct {
        TimerComponent component;
        double total;
        const char* singular;
        const char* plural;
    } units[] = {
        {TimerComponent::DAYS, span.TotalDays(), DAY, DAYS},
        {TimerComponent::HOURS, span.TotalHours(), HOUR, HOURS},
        {TimerComponent::MINS, span.TotalMinutes(), MINUTE, MINUTES},
        {TimerComponent::SECONDS, span.TotalSeconds(), SECOND, SECONDS},
    };
    builder.clear();
    for (const auto& unit : units) {
        // Relies on TimerComponent's values growing with the length of the unit.
        if (unit.component < smallest || unit.component > largest) continue;
        // For 90 minutes with all units allowed, days (0.06) are passed over and hours (1.5) give
        // a count of 1. With HOURS as the smallest unit, 30 minutes match nothing and the builder
        // stays empty.
        if (unit.total < 1 && unit.component != TimerComponent::SECONDS) continue;
        const int count = Math::TruncateToInt(unit.total);
        builder = StringTable::LocaliseWithInsertions(count > 1 ? unit.plural : unit.singular, count);
        return;
    }
}
