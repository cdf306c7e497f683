#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"

/// The inventory applies the first two. The others are offers that the home's award panel settles.
enum class AwardType { ITEM, CURRENCY, ADVERT_CURRENCY, GO_ONLINE, GO_DISCORD, TOTAL };

/// A reward on its way to the player.
struct AwardRecord {
    AwardRecord() = default;
    AwardRecord(std::string identifier, int amount, AwardType awardType)
        : identifier(std::move(identifier)), amount(amount), awardType(awardType) {
        if (this->identifier.empty()) throw std::invalid_argument("AwardRecordCreatedWithNoId");
    }
    bool operator==(const AwardRecord&) const = default;
    void Describe(Fields& fields) {
        fields("identifier", identifier);
        fields("amount", amount);
        fields("awardType", awardType);
    }

    std::string identifier;  ///< An item id or a currency code.
    int amount = 0;
    AwardType awardType = AwardType::ITEM;
};
