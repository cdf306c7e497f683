/*
 * Formats a time span as text and writes it on the object's label, with a second variant kept
 * current by the time manager. FormatSpan builds the string from the unit terms, which are shared
 * by every instance and have to be handed over through UseTagTerms before the first text is made.
 * Orvex::UITimerText::Set reuses it and can wrap the result in a term.
 */
#include "ui/text/UITimerText.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/text/WorldLabel.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UITimerText);
REGISTER_TYPE(Orvex::UITimerText);

namespace {
// A function-local static is built on first use, so the terms can be set at any point of start-up.
UITimerText::TagTerms& Tags() {
    static UITimerText::TagTerms tags;
    return tags;
}
}  // namespace

void UITimerText::UseTagTerms(TagTerms terms) { Tags() = std::move(terms); }

void UITimerText::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_componentMin", m_componentMin);
}

void UITimerText::Set(TimeSpan span, bool roundUp, int numberOfComponents, bool appendHourMinuteTags) {
    SetText(FormatSpan(span, roundUp, numberOfComponents, appendHourMinuteTags));
}

void UITimerText::SetText(const std::string& text) {
    // On a screen's label, or on one that stands in the aquarium.
    if (const Ref<Label> label = GetComponent<Label>()) return label->SetText(text);
    if (const Ref<WorldLabel> label = GetComponent<WorldLabel>()) return label->SetText(text);
    Log::Error("Error : UI Timer Text was unable to find text component");
}

std::string UITimerText::FormatSpan(TimeSpan span, bool roundUp, int numberOfComponents,
                                    bool appendHourMinuteTags) const {
    using StringTable::Localise;
    const TagTerms& tags = Tags();
    constexpr int64_t UNIT_TICKS[] = {TimeSpan::TICKS_PER_MILLISECOND, TimeSpan::TICKS_PER_SECOND,
                                      TimeSpan::TICKS_PER_MINUTE, TimeSpan::TICKS_PER_HOUR, TimeSpan::TICKS_PER_DAY};
    // The enum's value is the index, so UNIT_TICKS must keep the order of TimerComponent. A whole
    // unit is added even to an exact span: with minutes as the smallest, 2 min becomes 3 min.
    if (roundUp) span.ticks += UNIT_TICKS[static_cast<int>(m_componentMin)];
    std::string text;
    ExtensionsStringBuilder::FormatTimer(text, span, m_componentMin, numberOfComponents, Localise(tags.day),
                                         Localise(tags.hour), Localise(tags.minute), Localise(tags.second),
                                         appendHourMinuteTags);
    return text;
}

void Orvex::UITimerText::Set(TimeSpan span, bool roundUp, int numberOfComponents, bool appendHourMinuteTags,
                             const std::string& baseTerm) {
    // Without the check on ticks, a span of zero would be rounded up to one whole unit.
    const std::string text = FormatSpan(span, roundUp && span.ticks > 0, numberOfComponents, appendHourMinuteTags);
    SetText(baseTerm.empty() ? text : StringTable::LocaliseWithInsertions(baseTerm, text));
}

void Orvex::UITimerText::OnEnabled() {
    // Writes the text at once rather than leave it stale until the next synced second.
    UpdateTime();
    GameOrvex::TimeManager().RegisterOnSecondSynced({this, &UITimerText::OnUpdateTime});
}

void Orvex::UITimerText::OnDisabled() { GameOrvex::TimeManager().UnregisterAll({this, &UITimerText::OnUpdateTime}); }
