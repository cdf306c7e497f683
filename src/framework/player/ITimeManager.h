#pragma once

#include "engine/core/DateTime.h"

/// The game clock, for those who only need the time.
class ITimeManager {
public:
    virtual ~ITimeManager() = default;

    /// Both are the local time.
    virtual DateTime Now() const = 0;
    virtual DateTime NowSystem() const = 0;
};
