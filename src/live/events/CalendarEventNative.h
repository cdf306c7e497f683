#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"

/// Puts an entry for a live event into the player's own calendar, from the event calendar screen.
namespace CalendarEventNative {

/// `begin` and `end` are local times. `done` receives the new entry's id; it is not called when the entry could not
/// be made, which is logged.
void AddEvent(const std::string& title, DateTime begin, DateTime end, bool isAllDay,
              Action<const std::string&> done = {});

}  // namespace CalendarEventNative
