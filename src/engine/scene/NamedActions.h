#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"

/// Methods that content names for a widget to call, together with listeners that code adds.
///
/// Content writes one call or a list of them. "OnClickedBack" goes to the nearest component, on this object or above
/// it, that lists that method with `Fields::Callable`; "#shop:Open(gems)" names the object and gives an argument.
class NamedActions {
public:
    /// `argument` goes to the calls that content gave none.
    void Invoke(const std::string& argument = "") const;
    void operator()() const { Invoke(); }

    Event<>& Listeners() { return m_listeners; }
    bool IsEmpty() const { return m_calls.empty() && !m_listeners.HasListeners(); }

private:
    friend struct FieldCodec<NamedActions>;

    struct Call {
        Ref<Object> target;
        std::string method;
        std::optional<std::string> argument;
    };

    std::vector<Call> m_calls;
    Event<> m_listeners;
};

template <>
struct FieldCodec<NamedActions> {
    static void Read(NamedActions& value, const Json& json, FieldReader& reader);
    static Json Write(const NamedActions&) { return {}; }
    static void Copy(NamedActions& to, const NamedActions& from, const CloneMap& clones);
    static void Verify(NamedActions& value, FieldReader& reader, bool required);
};
