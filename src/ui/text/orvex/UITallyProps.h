#pragma once

#include "ui/text/TallyProps.h"

namespace Orvex {

/// The framework's pace and sounds of a counting text: the same fields as the game's, of a type of its own. Its tick
/// volume is read from the share of the count done, not from the tick's number.
class UITallyProps : public TallyProps {};

}  // namespace Orvex
