#pragma once

#include "engine/core/Object.h"

/// What support needs to know about a player and their device.
// PENDING: its fields, and gathering them.
class SupportDataLite : public Object {
public:
    virtual void Gather() {}
};
