#pragma once

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/core/Fields.h"

/// Base of the entries of an `EnumArray`.
template <class KeyType>
struct ValueTypeBase {
    KeyType enumType{};

    void Describe(Fields& fields) { fields("enumType", enumType); }
};

/// An authored list with an entry for each member of an enumeration. Writing it gives every member that has none a
/// default entry, so data outlives the growth of its enumeration.
template <class KeyType, class ValueType>
class EnumArray {
    static_assert(std::is_enum_v<KeyType>, "T must be an enumerated type");

public:
    void Describe(Fields& fields) { fields("_values", m_values); }

    /// Of several entries for one key the last counts. Throws std::out_of_range when there is none.
    const ValueType& GetData(KeyType key) const {
        for (size_t i = m_values.size(); i-- > 0;) {
            if (m_values[i].enumType == key) return m_values[i];
        }
        throw std::out_of_range("No entry for the key " + EnumName(key));
    }

    void AddMissingEntries() {
        for (const KeyType key : EnumValues<KeyType>()) {
            if (std::ranges::count(m_values, key, &ValueType::enumType) == 0) m_values.emplace_back().enumType = key;
        }
    }

private:
    std::vector<ValueType> m_values;
};

template <class KeyType, class ValueType>
struct FieldCodec<EnumArray<KeyType, ValueType>> {
    using List = EnumArray<KeyType, ValueType>;

    static void Read(List& value, const Json& json, FieldReader& reader) { Fields::Of(value).Read(json, reader); }
    static Json Write(List value) {
        value.AddMissingEntries();
        return Fields::Of(value).Write();
    }
    static void Copy(List& to, const List& from, const CloneMap& clones) {
        Fields::Of(to).CopyFrom(Fields::Of(from), clones);
    }
    static void Verify(List& value, FieldReader& reader, bool) { Fields::Of(value).Verify(reader); }
};
