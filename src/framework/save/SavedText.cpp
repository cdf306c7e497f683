/*
 * Tells a record from unrelated JSON by its field names: for a record with a field "guid",
 * {"guid":""} passes and {} does not.
 */
#include "framework/save/SavedText.h"

#include <algorithm>
#include <optional>

namespace SavedText {

bool NamesAField(std::string_view text, const Fields& fields) {
    if (fields.All().empty()) return true;
    const std::optional<Json> json = Json::Parse(text);
    if (!json || !json->IsObject()) return false;
    return std::ranges::any_of(fields.All(), [&json](const Fields::Field& field) { return json->Find(field.name); });
}

}  // namespace SavedText
