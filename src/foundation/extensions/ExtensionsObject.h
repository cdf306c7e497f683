#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

/// Plain null tests, and described records to and from JSON text.
namespace ExtensionsObject {

/// A reference that was assigned counts as present even when its target has since been destroyed.
template <class T>
bool NotNull(const Ref<T>& object) {
    return object.IsSet();
}
bool NotNull(const auto& object) { return static_cast<bool>(object); }
bool IsNull(const auto& object) { return !NotNull(object); }

std::string ToJsonBuiltin(const auto& object, bool pretty = false) { return Records::ToJson(object, pretty); }

/// Throws std::invalid_argument unless the text is a JSON object. `Records::FromJson` is the form that does not throw.
template <class T>
T ToObjectFromJSONBuiltin(std::string_view text) {
    T object{};
    if (!Records::Overwrite(text, object)) throw std::invalid_argument("The text is not a JSON object");
    return object;
}

/// A deep copy of the described fields only.
template <class T>
T CloneViaJson(const T& object) {
    T clone{};
    Records::OverwriteFromValue(Records::ToValue(object), clone);
    return clone;
}

/// Whether a record can be read from the text. An empty text and a bare value are not valid.
inline bool IsValidJson(std::string_view text) { return Json::Parse(text).value_or(Json()).IsObject(); }

}  // namespace ExtensionsObject
