#pragma once

#include <string>

#include "foundation/extensions/ExtensionsStringBuilder.h"

class TextBlock;

/// Putting terms and literal texts on a `Label` or a `WorldLabel`.
namespace ExtentionsLocalisation {

/// The label follows the language from now on.
void SetLocalisionTerm(TextBlock* label, const std::string& term);
/// The label stops following a term. Its font needs no refreshing, so the flag changes nothing.
void SetTextNonLocalised(TextBlock* label, const std::string& text, bool updateLocalize = true);

/// "3 days": the largest allowed unit of which the span holds at least one. Seconds are written even for none.
void FormatTimerSingleUnit(std::string& builder, TimeSpan span, ExtensionsStringBuilder::TimerComponent smallest,
                           ExtensionsStringBuilder::TimerComponent largest);

}  // namespace ExtentionsLocalisation
