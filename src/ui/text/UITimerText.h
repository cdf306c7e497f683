#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"

/// Writes a span such as "1d 4h" on the label of its object, in the current language. It changes only when told to.
class UITimerText : public Component {
public:
    /// The terms of the unit tags ("d", "h", "m", "s"), which are the game's; it hands them over at start-up.
    struct TagTerms {
        std::string day, hour, minute, second;
    };
    static void UseTagTerms(TagTerms terms);

    void Describe(Fields& fields) override;

    /// `roundUp` adds one of the smallest unit, so that a running countdown never reads zero.
    void Set(TimeSpan span, bool roundUp = false, int numberOfComponents = 2, bool appendHourMinuteTags = true);
    void SetText(const std::string& text);
    void OnUpdateTime() { UpdateTime(); }

protected:
    virtual void UpdateTime() {}
    std::string FormatSpan(TimeSpan span, bool roundUp, int numberOfComponents, bool appendHourMinuteTags) const;

private:
    ExtensionsStringBuilder::TimerComponent m_componentMin = ExtensionsStringBuilder::TimerComponent::MINS;
};

namespace Orvex {

/// A countdown text that can put the span into a term, and whose `UpdateTime` runs every second while it is enabled.
class UITimerText : public ::UITimerText {
public:
    /// A span that has run out is not rounded up.
    void Set(TimeSpan span, bool roundUp = false, int numberOfComponents = 2, bool appendHourMinuteTags = true,
             const std::string& baseTerm = {});

protected:
    void OnCreated() override { SetText(""); }
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace Orvex
