/*
 * Stores a state in content as a plain string.
 */
#include "ui/element/UIElementState.h"

void FieldCodec<UIElementState>::Read(UIElementState& value, const Json& json, FieldReader& reader) {
    // Starts from the present name, so a read that leaves the key untouched keeps the state.
    std::string key = value.Name();
    FieldCodec<std::string>::Read(key, json, reader);
    value = key;
}

Json FieldCodec<UIElementState>::Write(const UIElementState& value) { return value.Name(); }
