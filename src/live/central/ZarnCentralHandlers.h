#pragma once

#include "engine/core/Object.h"

class FeatureManager;

// The central client hands what it fetches to the one subclass of each of these that has a REGISTER_TYPE.
// PENDING: their operations, and listening for "OnReadyForGift".

class ZarnCentralGiftHandlerBase : public Object {
public:
    virtual void Init(FeatureManager& /*featureManager*/) {}
};

class ZarnCentralCommandHandlerBase : public Object {};

class ZarnCentralLiveEventHandlerBase : public Object {};
