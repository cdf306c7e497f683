/*
 * Parses method calls named in content and runs them before the listeners that code added. Targets
 * are resolved while reading and remapped when their owner is cloned, so invoking needs no search
 * for objects.
 */
#include "engine/scene/NamedActions.h"

void NamedActions::Invoke(const std::string& argument) const {
    // A call may destroy the widget that holds these.
    const NamedActions copy = *this;
    for (const Call& call : copy.m_calls) {
        if (!call.target) continue;
        // Each call has its own guard, so one that throws is logged and the next still run.
        try {
            Fields::FindMethod(*call.target, call.method)(call.argument.value_or(argument));
        } catch (...) {
            Log::CurrentException(call.method);
        }
    }
    copy.m_listeners();
}

void FieldCodec<NamedActions>::Read(NamedActions& value, const Json& json, FieldReader& reader) {
    value.m_calls.clear();
    if (json.IsNull()) return;
    for (const Json& item : json.IsArray() ? json.Items() : std::vector<Json>(1, json)) {
        NamedActions::Call call;
        std::string_view text = item.AsString();
        if (const size_t open = text.find('('); open != text.npos && text.ends_with(')')) {
            // "#shop:Open(gems)" has its bracket at 10 and 16 characters, so 4 are taken from 11.
            // Empty brackets give an empty argument, which still overrides the one passed to
            // Invoke.
            call.argument = text.substr(open + 1, text.size() - open - 2);
            text = text.substr(0, open);
        }
        const size_t colon = text.rfind(':');
        // Without a colon, npos + 1 wraps to 0 and the whole text is the method.
        call.method = text.substr(colon + 1);
        call.target = reader.ResolveMethodOwner(colon != text.npos ? text.substr(0, colon) : "", call.method);
        value.m_calls.push_back(std::move(call));
    }
}

void FieldCodec<NamedActions>::Copy(NamedActions& to, const NamedActions& from, const CloneMap& clones) {
    // Listeners stay behind with the original.
    to.m_calls = from.m_calls;
    for (NamedActions::Call& call : to.m_calls) FieldCodec<Ref<Object>>::Copy(call.target, call.target, clones);
}

void FieldCodec<NamedActions>::Verify(NamedActions& value, FieldReader& reader, bool required) {
    if (required && value.m_calls.empty()) reader.Fail("is required");
}
