#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"

/// How values of one type are read, written and copied. Specialise it for a type with a notation of its own.
template <class T>
struct FieldCodec;

/// The list that a type fills in `Describe`, which serves saves, wire records, templates, cloning and the content
/// check.
///
/// A field may be a bool, number, string, enumeration, vector, colour, rectangle, date, curve, gradient, `Json`, `Ref`,
/// `NamedActions` or another described record, or a `vector`, `array`, `optional`, `shared_ptr`, `unique_ptr` or
/// string-keyed `map` of those. Behind a pointer to an `Object`, content picks the class with a "type" key.
class Fields {
public:
    struct Type {
        void (*read)(void* value, const Json& json, FieldReader& reader);
        Json (*write)(const void* value);
        void (*copy)(void* to, const void* from, const CloneMap& clones);
        void (*verify)(void* value, FieldReader& reader, bool required);
    };

    struct Field {
        std::string_view name;
        void* value;
        const Type* type;
        bool required = false;
        std::string_view domain;
    };

    struct Method {
        std::string_view name;
        Action<const std::string&> call;
    };

    template <class T>
    void operator()(std::string_view name, T& value) {
        m_fields.push_back({name, &value, &TYPE_OF<T>});
    }

    /// A reference, string or list that content may not leave empty.
    template <class T>
    void Required(std::string_view name, T& value) {
        m_fields.push_back({name, &value, &TYPE_OF<T>, true});
    }

    /// A string, or a list of them, naming something that the content check looks up in `domain`: see `ContentDomain`.
    template <class T>
    void Named(std::string_view domain, std::string_view name, T& value) {
        m_fields.push_back({name, &value, &TYPE_OF<T>, false, domain});
    }
    void Cue(std::string_view name, auto& value) { Named("cue", name, value); }
    void Term(std::string_view name, auto& value) { Named("term", name, value); }
    void Particle(std::string_view name, auto& value) { Named("particle", name, value); }

    /// Lets content call a method by name: see `NamedActions`. It may take one string, int, float or bool.
    template <class T, class Class, class R, class... Arg>
    void Callable(std::string_view name, T* target, R (Class::*method)(Arg...)) {
        if (!m_wantsMethods) return;
        m_methods.push_back({name, {target, [target, method]([[maybe_unused]] const std::string& argument) {
                                        (target->*method)(ParseArgument<std::decay_t<Arg>>(argument)...);
                                    }}});
    }

    template <class T>
    static Fields Of(const T& record) {
        Fields fields;
        const_cast<T&>(record).Describe(fields);
        return fields;
    }
    /// The method of that name, or an empty delegate.
    static Action<const std::string&> FindMethod(Object& object, std::string_view name);

    const std::vector<Field>& All() const { return m_fields; }
    /// Sets the fields that `json` has and leaves the rest. Content may leave out a name's "m_".
    void Read(const Json& json, FieldReader& reader, std::string_view ignoredKey = {}) const;
    Json Write() const;
    void CopyFrom(const Fields& source, const CloneMap& clones) const;
    /// Reports what is required and still empty, here and in nested records.
    void Verify(FieldReader& reader) const;

private:
    template <class T>
    static T ParseArgument(const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else {
            T value{};
            FieldReader reader;
            FieldCodec<T>::Read(value, Json::Parse(text).value_or(Json(text)), reader);
            return value;
        }
    }

    template <class T>
    static constexpr Type TYPE_OF = {
        [](void* value, const Json& json, FieldReader& reader) {
            FieldCodec<T>::Read(*static_cast<T*>(value), json, reader);
        },
        [](const void* value) { return FieldCodec<T>::Write(*static_cast<const T*>(value)); },
        [](void* to, const void* from, const CloneMap& clones) {
            FieldCodec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), clones);
        },
        [](void* value, FieldReader& reader, bool required) {
            FieldCodec<T>::Verify(*static_cast<T*>(value), reader, required);
        },
    };

    std::vector<Field> m_fields;
    std::vector<Method> m_methods;
    bool m_wantsMethods = false;
};

#include "engine/core/FieldCodecs.h"

/// Saves and wire records as JSON: compact, in field order, enumerations as integers. Reading keeps the defaults of
/// missing keys, and ignores unknown keys and values of the wrong kind.
namespace Records {

template <class T>
Json ToValue(const T& record) {
    return FieldCodec<T>::Write(record);
}

template <class T>
std::string ToJson(const T& record, bool pretty = false) {
    return ToValue(record).Dump(pretty);
}

template <class T>
void OverwriteFromValue(const Json& json, T& record) {
    FieldReader reader;
    FieldCodec<T>::Read(record, json, reader);
}

/// False, with nothing changed, unless the text is a JSON object.
template <class T>
bool Overwrite(std::string_view text, T& record) {
    const std::optional<Json> json = Json::Parse(text);
    if (!json || !json->IsObject()) return false;
    OverwriteFromValue(*json, record);
    return true;
}

/// Counts the fields that a text held but that could not be read. A key the record does not know is not counted, as
/// a record may have lost a field since it was written.
class WholeReader : public FieldReader {
public:
    void Fail(std::string_view message) override;
    int Failures() const { return m_failures; }

private:
    int m_failures = 0;
};

/// As Overwrite, and also false when a field of the text could not be read (the record then holds what could).
template <class T>
bool OverwriteWhole(std::string_view text, T& record) {
    const std::optional<Json> json = Json::Parse(text);
    if (!json || !json->IsObject()) return false;
    WholeReader reader;
    FieldCodec<T>::Read(record, *json, reader);
    return reader.Failures() == 0;
}

template <class T>
std::optional<T> FromJson(std::string_view text) {
    std::optional<T> record(std::in_place);
    if (!Overwrite(text, *record)) record.reset();
    return record;
}

}  // namespace Records
