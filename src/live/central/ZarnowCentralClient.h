#pragma once

#include "engine/core/Delegate.h"

/// The client of the central server: news, live events, gifts and commands. The host makes, starts and updates it.
// PENDING: everything; it talks to no server yet.
class ZarnowCentralClient : public Tracked {
public:
    enum class NewsState { NONE, OLD_NEWS, UNREAD_NEWS, IMMEDIATE_UNREAD_NEWS, TOTAL };

    void Init() {}
    void Update() {}
    void RegisterCanShowNewsDelegate(Delegate<bool()> /*canShowNews*/) {}
};
