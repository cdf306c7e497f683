#pragma once

// The notations of the usual field types. Included by Fields.h.

/// Base of the codecs of types that hold no references.
template <class T>
struct PlainFieldCodec {
    static void Copy(T& to, const T& from, const CloneMap&) { to = from; }
    static void Verify(T& value, FieldReader& reader, bool required) {
        if constexpr (requires { value.empty(); }) {
            if (required && value.empty()) reader.Fail("is required");
        }
    }
};

/// Declares the codec of a plain type; `Read` and `Write` are defined in a .cpp file.
// T is a template argument, which cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_FIELD_CODEC(T)                                             \
    template <>                                                            \
    struct FieldCodec<T> : PlainFieldCodec<T> {                            \
        static void Read(T& value, const Json& json, FieldReader& reader); \
        static Json Write(const T& value);                                 \
    }
// NOLINTEND(bugprone-macro-parentheses)

DECLARE_FIELD_CODEC(bool);
DECLARE_FIELD_CODEC(int64_t);
DECLARE_FIELD_CODEC(float);
DECLARE_FIELD_CODEC(double);
DECLARE_FIELD_CODEC(std::string);
// Content writes vectors as arrays, or as one number for all components; a Vec3 may leave out z.
DECLARE_FIELD_CODEC(Vec2);
DECLARE_FIELD_CODEC(Vec3);
DECLARE_FIELD_CODEC(Vec4);
DECLARE_FIELD_CODEC(Vec2Int);
// Content writes Euler angles, or one number for the turn about z.
DECLARE_FIELD_CODEC(Quat);
DECLARE_FIELD_CODEC(Rect);
DECLARE_FIELD_CODEC(Color);
// Ticks, or in content "2025-03-09 14:30".
DECLARE_FIELD_CODEC(DateTime);
DECLARE_FIELD_CODEC(Json);

/// Content gives a member's name, or a list of names whose bits are combined.
void ReadEnumField(int64_t& value, const EnumTable& names, const Json& json, FieldReader& reader);
/// The object that a pointer field is read into: one of the class that "type" names, or null without that key.
std::unique_ptr<Object> CreateNamedType(const Json& json, FieldReader& reader, const RefTarget& target);
std::unique_ptr<Object> CreateSameType(const Object& object);

template <class T>
RefTarget RefTargetOf() {
    std::string_view kind;
    if constexpr (requires { T::RESOURCE_KIND; }) kind = T::RESOURCE_KIND;
    return {typeid(T), kind, [](const Object* candidate) { return dynamic_cast<const T*>(candidate) != nullptr; }};
}

/// Whether a whole number read from JSON fits an integer field. Fields of 64 bits take every one, as their writer gives
/// an unsigned value above the signed range as a negative number.
template <class T>
constexpr bool HoldsWhole(int64_t wide) {
    if constexpr (sizeof(T) >= sizeof(int64_t)) {
        return true;
    } else {
        return wide >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
               wide <= static_cast<int64_t>(std::numeric_limits<T>::max());
    }
}

template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
struct FieldCodec<T> : PlainFieldCodec<T> {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        auto wide = static_cast<int64_t>(value);
        if constexpr (std::is_enum_v<T>) {
            ReadEnumField(wide, EnumTable::Of<T>(), json, reader);
        } else {
            FieldCodec<int64_t>::Read(wide, json, reader);
            // A number too large for the field is no value of it, and is never wrapped into one.
            if (!HoldsWhole<T>(wide)) return reader.Fail("is out of range");
        }
        value = static_cast<T>(wide);
    }
    static Json Write(const T& value) { return static_cast<int64_t>(value); }
};

/// A described record. One with a method `bool ReadShorthand(const Json&)` may also be written as a non-object.
template <class T>
struct FieldCodec {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        if constexpr (requires { value.ReadShorthand(json); }) {
            if (!json.IsObject() && value.ReadShorthand(json)) return;
        }
        Fields::Of(value).Read(json, reader);
    }
    static Json Write(const T& value) { return Fields::Of(value).Write(); }
    static void Copy(T& to, const T& from, const CloneMap& clones) {
        Fields::Of(to).CopyFrom(Fields::Of(from), clones);
    }
    static void Verify(T& value, FieldReader& reader, bool) { Fields::Of(value).Verify(reader); }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const Json& json, FieldReader& reader) {
        value = json.IsNull() ? nullptr : dynamic_cast<T*>(reader.Resolve(json, RefTargetOf<T>()));
    }
    static Json Write(const Ref<T>&) { return {}; }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap& clones) {
        const auto clone = clones.find(from.Get());
        to = clone != clones.end() ? Ref<T>(static_cast<T*>(clone->second)) : from;
    }
    static void Verify(Ref<T>& value, FieldReader& reader, bool required) {
        if (required && !value) reader.Fail("is required");
    }
};

/// What `vector` and `array` have in common.
template <class List>
struct ListFieldCodec {
    using Item = typename List::value_type;
    static constexpr bool RESIZES = requires(List list) { list.resize(0); };

    static void Read(List& list, const Json& json, FieldReader& reader) {
        if (!json.IsArray()) return reader.Fail("should be a list");
        const std::vector<Json>& items = json.Items();
        if constexpr (RESIZES) list = List(items.size());
        if (items.size() > list.size()) reader.Fail("has too many entries");
        for (size_t i = 0; i < list.size() && i < items.size(); ++i) {
            const FieldReader::Step step(reader, i);
            if constexpr (std::is_same_v<Item, bool>) {
                list[i] = items[i].AsBool();
            } else {
                FieldCodec<Item>::Read(list[i], items[i], reader);
            }
        }
    }
    static Json Write(const List& list) {
        Json json = Json::Array();
        for (const Item& item : list) json.Push(FieldCodec<Item>::Write(item));
        return json;
    }
    static void Copy(List& to, const List& from, const CloneMap& clones) {
        if constexpr (std::is_arithmetic_v<Item>) {
            to = from;
        } else {
            if constexpr (RESIZES) to = List(from.size());
            for (size_t i = 0; i < from.size(); ++i) FieldCodec<Item>::Copy(to[i], from[i], clones);
        }
    }
    static void Verify(List& list, FieldReader& reader, bool required) {
        if (required && list.empty()) reader.Fail("is required");
        if constexpr (!std::is_arithmetic_v<Item>) {
            for (size_t i = 0; i < list.size(); ++i) {
                const FieldReader::Step step(reader, i);
                FieldCodec<Item>::Verify(list[i], reader, required);
            }
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> : ListFieldCodec<std::vector<T>> {};
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> : ListFieldCodec<std::array<T, N>> {};

/// A template that extends another adds to its maps; everywhere else a map is replaced.
template <class T, class Less>
struct FieldCodec<std::map<std::string, T, Less>> {
    using Map = std::map<std::string, T, Less>;

    static void Read(Map& map, const Json& json, FieldReader& reader) {
        if (!json.IsObject()) return reader.Fail("should be an object");
        if (!reader.IsContent()) map.clear();
        for (const Json::Member& member : json.Members()) {
            const FieldReader::Step step(reader, member.key);
            FieldCodec<T>::Read(map[member.key], member.value, reader);
        }
    }
    static Json Write(const Map& map) {
        Json json = Json::Object();
        for (const auto& [key, value] : map) json.Set(key, FieldCodec<T>::Write(value));
        return json;
    }
    static void Copy(Map& to, const Map& from, const CloneMap& clones) {
        to.clear();
        for (const auto& [key, value] : from) FieldCodec<T>::Copy(to[key], value, clones);
    }
    static void Verify(Map& map, FieldReader& reader, bool required) {
        for (auto& [key, value] : map) {
            const FieldReader::Step step(reader, key);
            FieldCodec<T>::Verify(value, reader, required);
        }
    }
};

/// What `optional`, `shared_ptr` and `unique_ptr` have in common. An empty one is null, but a null in a save or a
/// wire record never empties a pointer that was made with a value.
template <class Holder, class T>
struct HolderFieldCodec {
    static constexpr bool IS_POINTER = !std::is_same_v<Holder, std::optional<T>>;
    static constexpr bool IS_POLYMORPHIC = IS_POINTER && std::is_base_of_v<Object, T>;

    static void Read(Holder& holder, const Json& json, FieldReader& reader) {
        if (json.IsNull()) {
            if (!IS_POINTER || reader.IsContent()) holder.reset();
            return;
        }
        if constexpr (IS_POLYMORPHIC) {
            if (auto named = CreateNamedType(json, reader, RefTargetOf<T>())) {
                holder.reset(static_cast<T*>(named.release()));
                return Fields::Of(*holder).Read(json, reader, "type");
            }
        }
        if (!holder) Fill(holder);
        if (!holder) return reader.Fail("needs a \"type\"");
        FieldCodec<T>::Read(*holder, json, reader);
    }
    static Json Write(const Holder& holder) { return holder ? FieldCodec<T>::Write(*holder) : Json(); }
    static void Copy(Holder& to, const Holder& from, const CloneMap& clones) {
        to.reset();
        if (!from) return;
        if constexpr (IS_POLYMORPHIC) to.reset(static_cast<T*>(CreateSameType(*from).release()));
        if (!to) Fill(to);
        if (to) FieldCodec<T>::Copy(*to, *from, clones);
    }
    static void Verify(Holder& holder, FieldReader& reader, bool required) {
        if (holder) return FieldCodec<T>::Verify(*holder, reader, false);
        if (required) reader.Fail("is required");
    }

private:
    static void Fill(Holder& holder) {
        if constexpr (!IS_POINTER) {
            holder = T();
        } else if constexpr (!std::is_abstract_v<T>) {
            holder.reset(new T());
        }
    }
};

template <class T>
struct FieldCodec<std::optional<T>> : HolderFieldCodec<std::optional<T>, T> {};
template <class T>
struct FieldCodec<std::shared_ptr<T>> : HolderFieldCodec<std::shared_ptr<T>, T> {};
template <class T>
struct FieldCodec<std::unique_ptr<T>> : HolderFieldCodec<std::unique_ptr<T>, T> {};

class Curve;
class Gradient;
DECLARE_FIELD_CODEC(Curve);
DECLARE_FIELD_CODEC(Gradient);
