/*
 * Describes an amount by field name, with only the code required, and reads its two-element array
 * form.
 */
#include "economy/catalog/CurrencyAmount.h"

#include "engine/core/Fields.h"

void CurrencyAmount::Describe(Fields& fields) {
    fields.Required("code", code);
    fields("amount", amount);
}

bool CurrencyAmount::ReadShorthand(const Json& json) {
    code = json.At(0).AsString();
    amount = json.At(1).AsInt();
    // Both fields are already overwritten when this returns false, as for a list of three
    // elements.
    return json.Items().size() == 2 && json.At(1).IsInteger();
}
