#pragma once

#include <string>

class Fields;
class Json;

/// A price, a payment or a payout. Content may write one as ["ST", 200].
struct CurrencyAmount {
    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);
    bool operator==(const CurrencyAmount&) const = default;

    std::string code;
    int amount = 0;
};

using CurrencyRecord = CurrencyAmount;
