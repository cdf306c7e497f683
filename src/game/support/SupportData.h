#pragma once

#include <string>

#include "economy/inventory/OwnedItems.h"
#include "live/central/SupportDataLite.h"

/// What our support team sees when a player asks for help: besides the device and the player, their balances, their
/// things, the live event they are in, and every saved record.
class SupportData : public SupportDataLite {
public:
    void Describe(Fields& fields) override;
    void Gather() override;

    int m_premium = 0;
    int m_shells = 0;
    std::string m_currentEvent;  ///< Empty without an event.
    std::string m_eventState;    ///< The event's record, as JSON.
    std::string m_saveData;      ///< Every record by its key, packed.
    OwnedItems m_owned;
};
