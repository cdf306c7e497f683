/*
 * Reads, writes, copies and verifies an object's described fields by looping over the field list
 * and calling the functions that each field's type holds. The codecs below give the basic types
 * their JSON forms, and mistakes go to the FieldReader, whose path is kept by nested Step objects.
 * Reading visits just the keys that the JSON has, so Verify has to run afterwards to find required
 * fields that were left empty.
 */
#include "engine/core/Fields.h"

#include <algorithm>
#include <span>

namespace {

void NoteNames(const Fields::Field& field, const Json& json, FieldReader& reader) {
    if (!json.AsString().empty()) reader.NoteName(field.domain, json.AsString());
    for (const Json& item : json.Items()) NoteNames(field, item, reader);
}

/// Reads [1, 2], {"x": 1, "y": 2} or one number for all. `keys` names the components, of which `least` must be given.
void ReadComponents(std::span<float> values, std::span<const char* const> keys, size_t least, const Json& json,
                    FieldReader& reader) {
    const std::vector<Json>& items = json.Items();
    if (json.IsNumber()) {
        std::ranges::fill(values, json.AsFloat());
    } else if (json.IsObject()) {
        // The present component is the fallback, so {"y": 5} changes y alone; `least` plays no
        // part in this form.
        for (size_t i = 0; i < values.size(); ++i) values[i] = json[keys[i]].AsFloat(values[i]);
    } else if (items.size() >= least && items.size() <= values.size() && std::ranges::all_of(items, &Json::IsNumber)) {
        // A short list leaves the tail alone: [3, 4] read into a Vec3 sets x and y and keeps z.
        for (size_t i = 0; i < items.size(); ++i) values[i] = items[i].AsFloat();
    } else {
        reader.Fail(fmt::format("should be a list of {} numbers", values.size()));
    }
}

Json WriteComponents(std::span<const float> values, std::span<const char* const> keys) {
    Json json;
    for (size_t i = 0; i < values.size(); ++i) json.Set(keys[i], values[i]);
    return json;
}

constexpr const char* VECTOR_KEYS[] = {"x", "y", "z", "w"};
constexpr const char* RECT_KEYS[] = {"x", "y", "width", "height"};
constexpr const char* COLOR_KEYS[] = {"r", "g", "b", "a"};

}  // namespace

// The old length is stored before the key is appended, and the destructor cuts back to it, so
// steps must end in reverse order of creation. Nested ones build names such as "waves[2].delay".
FieldReader::Step::Step(FieldReader& reader, std::string_view key) : m_reader(reader), m_length(reader.m_field.size()) {
    if (reader.IsContent()) reader.m_field.append(m_length > 0 ? "." : "").append(key);
}

FieldReader::Step::Step(FieldReader& reader, size_t index) : m_reader(reader), m_length(reader.m_field.size()) {
    if (reader.IsContent()) reader.m_field += fmt::format("[{}]", index);
}

// The flag has to be set before Describe runs on this local Fields. The result is returned by
// value and outlives it; an unknown name gives an empty Action.
Action<const std::string&> Fields::FindMethod(Object& object, std::string_view name) {
    Fields fields;
    fields.m_wantsMethods = true;
    object.Describe(fields);
    const auto found = std::ranges::find(fields.m_methods, name, &Method::name);
    return found != fields.m_methods.end() ? found->call : nullptr;
}

namespace {

constexpr std::string_view UNKNOWN_KEY = "is not a known key";

}  // namespace

// Unknown keys are let pass, so surplus ones do not count as misreadings. They are recognised by
// comparing text, hence the constant shared with Fields::Read.
void Records::WholeReader::Fail(std::string_view message) {
    if (message != UNKNOWN_KEY) ++m_failures;
}

void Fields::Read(const Json& json, FieldReader& reader, std::string_view ignoredKey) const {
    if (!json.IsObject()) return reader.Fail("should be an object");
    for (const auto& [key, value] : json.Members()) {
        if (key == ignoredKey) continue;
        const FieldReader::Step step(reader, key);
        auto field = std::ranges::find(m_fields, key, &Field::name);
        // Content may leave out the prefix: "speed" finds m_speed, though a field named exactly
        // "speed" wins.
        if (field == m_fields.end() && reader.IsContent())
            field = std::ranges::find(m_fields, "m_" + key, &Field::name);
        if (field == m_fields.end()) {
            reader.Fail(UNKNOWN_KEY);
            continue;
        }
        field->type->read(field->value, value, reader);
        if (!field->domain.empty()) NoteNames(*field, value, reader);
    }
}

Json Fields::Write() const {
    Json json = Json::Object();
    for (const Field& field : m_fields) json.Set(field.name, field.type->write(field.value));
    return json;
}

// Pairs fields by position and not by name, so both sides must have been described in the same
// order. The clone map lets references into the copied tree point at the clones.
void Fields::CopyFrom(const Fields& source, const CloneMap& clones) const {
    for (size_t i = 0; i < m_fields.size() && i < source.m_fields.size(); ++i) {
        m_fields[i].type->copy(m_fields[i].value, source.m_fields[i].value, clones);
    }
}

void Fields::Verify(FieldReader& reader) const {
    for (const Field& field : m_fields) {
        const FieldReader::Step step(reader, field.name);
        field.type->verify(field.value, reader, field.required);
    }
}

// A list combines bits: names worth 1 and 4 give 5, an empty list gives 0, and an entry that fails
// adds nothing. Whole numbers are taken without checking that a member has that value.
void ReadEnumField(int64_t& value, const EnumTable& names, const Json& json, FieldReader& reader) {
    if (json.IsArray()) {
        value = 0;
        for (const Json& item : json.Items()) {
            int64_t bits = 0;
            ReadEnumField(bits, names, item, reader);
            value |= bits;
        }
    } else if (json.IsInteger()) {
        value = json.AsInt64();
    } else if (const auto named = names.ValueOf(json.AsString())) {
        value = *named;
    } else {
        std::string choices;
        for (const auto& member : names.Members()) choices += " " + member.name;
        reader.Fail(fmt::format("{} is not one of:{}", json.Dump(), choices));
    }
}

std::unique_ptr<Object> CreateNamedType(const Json& json, FieldReader& reader, const RefTarget& target) {
    const std::string& name = json["type"].AsString();
    if (name.empty() || !reader.IsContent()) return nullptr;
    const TypeInfo* type = TypeRegistry::Find(name);
    std::unique_ptr<Object> object = type ? type->Create() : nullptr;
    // Null reaches this test when the name is unknown, and the dynamic_cast behind `accepts` turns
    // it down, so one failure covers both an unknown name and a class of the wrong kind.
    if (target.accepts(object.get())) return object;
    reader.Fail(fmt::format("\"{}\" is not a known kind of {}", name, TypeRegistry::NameOf(target.type)));
    return nullptr;
}

std::unique_ptr<Object> CreateSameType(const Object& object) {
    // typeid of the reference gives the object's runtime class, so a derived object held by a base
    // pointer is created as its own class.
    const TypeInfo* type = TypeRegistry::Find(typeid(object));
    return type ? type->Create() : nullptr;
}

void FieldCodec<bool>::Read(bool& value, const Json& json, FieldReader& reader) {
    if (!json.IsBool()) reader.Fail("should be true or false");
    value = json.AsBool(value);
}

void FieldCodec<int64_t>::Read(int64_t& value, const Json& json, FieldReader& reader) {
    if (!json.IsInteger()) reader.Fail("should be a whole number");
    value = json.AsInt64(value);
}

void FieldCodec<float>::Read(float& value, const Json& json, FieldReader& reader) {
    if (!json.IsNumber()) reader.Fail("should be a number");
    value = json.AsFloat(value);
}

void FieldCodec<double>::Read(double& value, const Json& json, FieldReader& reader) {
    if (!json.IsNumber()) reader.Fail("should be a number");
    value = json.AsDouble(value);
}

void FieldCodec<std::string>::Read(std::string& value, const Json& json, FieldReader& reader) {
    if (!json.IsString()) return reader.Fail("should be a string");
    value = json.AsString();
}

void FieldCodec<Vec2>::Read(Vec2& value, const Json& json, FieldReader& reader) {
    ReadComponents({&value.x, 2}, VECTOR_KEYS, 2, json, reader);
}

void FieldCodec<Vec3>::Read(Vec3& value, const Json& json, FieldReader& reader) {
    ReadComponents({&value.x, 3}, VECTOR_KEYS, 2, json, reader);
}

void FieldCodec<Vec4>::Read(Vec4& value, const Json& json, FieldReader& reader) {
    ReadComponents({&value.x, 4}, VECTOR_KEYS, 4, json, reader);
}

void FieldCodec<Vec2Int>::Read(Vec2Int& value, const Json& json, FieldReader& reader) {
    Vec2 real = value;
    FieldCodec<Vec2>::Read(real, json, reader);
    value = {Math::RoundToInt(real.x), Math::RoundToInt(real.y)};
}

void FieldCodec<Quat>::Read(Quat& value, const Json& json, FieldReader& reader) {
    Vec3 degrees(0, 0, json.AsFloat());
    // One number is a turn about z, so 90 gives (0, 0, 90); ReadComponents would have spread it
    // over the three axes. Angles do not merge with the old rotation: {"z": 90} also resets x and
    // y.
    if (!json.IsNumber()) ReadComponents({&degrees.x, 3}, VECTOR_KEYS, 3, json, reader);
    value = Math::FromEuler(degrees);
}

void FieldCodec<Rect>::Read(Rect& value, const Json& json, FieldReader& reader) {
    float parts[] = {value.x, value.y, value.width, value.height};
    ReadComponents(parts, RECT_KEYS, 4, json, reader);
    value = {parts[0], parts[1], parts[2], parts[3]};
}

void FieldCodec<Color>::Read(Color& value, const Json& json, FieldReader& reader) {
    if (json.IsString()) {
        const std::optional<Color> parsed = Color::Parse(json.AsString());
        if (!parsed) reader.Fail("should be a colour such as \"#ff8800\"");
        value = parsed.value_or(value);
        return;
    }
    // A list of three is opaque, while an object without "a" keeps the present alpha. One number
    // sets alpha too: 0.5 gives four halves.
    float parts[] = {value.r, value.g, value.b, json.IsArray() ? 1 : value.a};
    ReadComponents(parts, COLOR_KEYS, 3, json, reader);
    value = {parts[0], parts[1], parts[2], parts[3]};
}

void FieldCodec<DateTime>::Read(DateTime& value, const Json& json, FieldReader& reader) {
    // A whole number counts ticks from the default DateTime, matching what Write gives; anything
    // else is parsed as text, and a failed parse keeps the old date.
    const auto date = json.IsInteger() ? DateTime() + TimeSpan{json.AsInt64()} : DateTime::Parse(json.AsString());
    if (!date) reader.Fail("should be a date such as \"2025-03-09 14:30\"");
    value = date.value_or(value);
}

void FieldCodec<Json>::Read(Json& value, const Json& json, FieldReader&) { value = json; }

Json FieldCodec<bool>::Write(const bool& value) { return value; }
Json FieldCodec<int64_t>::Write(const int64_t& value) { return value; }
Json FieldCodec<float>::Write(const float& value) { return value; }
Json FieldCodec<double>::Write(const double& value) { return value; }
Json FieldCodec<std::string>::Write(const std::string& value) { return value; }
Json FieldCodec<Vec2>::Write(const Vec2& value) { return WriteComponents({&value.x, 2}, VECTOR_KEYS); }
Json FieldCodec<Vec3>::Write(const Vec3& value) { return WriteComponents({&value.x, 3}, VECTOR_KEYS); }
Json FieldCodec<Vec4>::Write(const Vec4& value) { return WriteComponents({&value.x, 4}, VECTOR_KEYS); }
// Stores Euler angles as an object with x, y and z, which Read takes back through its component
// form and not as a single number.
Json FieldCodec<Quat>::Write(const Quat& value) { return FieldCodec<Vec3>::Write(Math::ToEuler(value)); }
Json FieldCodec<DateTime>::Write(const DateTime& value) { return value.ticks; }
Json FieldCodec<Json>::Write(const Json& value) { return value; }

Json FieldCodec<Vec2Int>::Write(const Vec2Int& value) {
    Json json;
    json.Set("x", value.x);
    json.Set("y", value.y);
    return json;
}

Json FieldCodec<Rect>::Write(const Rect& value) {
    // The temporary array lives until the call returns, so the span over it stays valid.
    return WriteComponents(std::array{value.x, value.y, value.width, value.height}, RECT_KEYS);
}

Json FieldCodec<Color>::Write(const Color& value) {
    return WriteComponents(std::array{value.r, value.g, value.b, value.a}, COLOR_KEYS);
}
