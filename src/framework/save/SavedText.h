#pragma once

#include <string_view>

#include "engine/core/Fields.h"

/// How the text of a saved record is read back.
namespace SavedText {

/// Whether the JSON object `text` holds at least one of the fields, by name; true for a record that has none.
bool NamesAField(std::string_view text, const Fields& fields);

/// Reads `text` into `record`, and says whether it read whole as a record the game wrote: every field that the text
/// holds reads, and it names at least one of the record's fields. The game writes every field of a record, so a text
/// that names none of them, an empty object or one of keys the record does not know, is no record of this game,
/// however well it parses: read as one, it would start the record afresh unseen.
template <class T>
bool ReadsWhole(std::string_view text, T& record) {
    if (!Records::OverwriteWhole(text, record)) return false;
    if constexpr (requires(Fields& fields) { record.Describe(fields); }) {
        return NamesAField(text, Fields::Of(record));
    }
    return true;
}

}  // namespace SavedText
