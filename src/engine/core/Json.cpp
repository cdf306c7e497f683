/*
 * Parses, edits and writes JSON values. Parse runs the nlohmann parser, whose events JsonBuilder
 * turns directly into a Json tree, so no nlohmann value is built. Dump walks that tree recursively
 * and writes text that Parse can read back. The lookups do not check the kind first: they search
 * the items or members, and a number or string simply has none.
 */
#include "engine/core/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Utf.h"

/// Receives the parser's events and builds the value.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    std::string error;

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    // The parser reports integers without a minus sign here. Those above INT64_MAX become a double
    // and lose exactness.
    bool number_unsigned(uint64_t value) override {
        return value <= INT64_MAX ? Put(static_cast<int64_t>(value)) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Kept until the value arrives; a nested object takes it in Open before its own keys overwrite
    // it.
    bool key(std::string& key) override {
        m_key = std::move(key);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& exception) override {
        const std::string_view what = exception.what();
        error = what.substr(what.find("] ") + 2);
        return false;
    }

private:
    /// Values are freed recursively, so a hostile text must not nest without end.
    static constexpr size_t MAX_DEPTH = 200;

    // Puts a value in the innermost open container, or makes it the root. Members are appended
    // without looking for the key, so a text that repeats a key keeps both, and Find gives the
    // first.
    Json& Place(Json value) {
        if (m_open.empty()) return root = std::move(value);
        if (m_open.back()->IsArray()) return m_open.back()->Push(std::move(value));
        return m_open.back()->m_members.emplace_back(std::move(m_key), std::move(value)).value;
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    // The outermost container counts as one level: 200 are accepted, and the 201st returns false,
    // which stops the parser.
    bool Open(Json container) {
        m_open.push_back(&Place(std::move(container)));
        if (m_open.size() > MAX_DEPTH) error = "nested too deeply";
        return error.empty();
    }
    bool Close() {
        m_open.pop_back();
        return true;
    }

    // The path from the root to the innermost open container. The pointers into vectors stay valid
    // because a container gets no further item until the one inside it has closed.
    std::vector<Json*> m_open;
    std::string m_key;
};

namespace {

// Shared answer for whatever is missing, which lets lookups be chained: a missing key gives null,
// and a key of that gives null again.
const Json NULL_VALUE;

void DumpString(std::string& out, std::string_view text) {
    out += '"';
    // Decoding replaces broken UTF-8, which no parser would read back.
    for (size_t at = 0; at < text.size();) {
        const char32_t c = Utf::Next(text, at);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    Utf::Append(out, c);
                }
        }
    }
    out += '"';
}

void BreakLine(std::string& out, int indent) {
    if (indent >= 0) out.append("\n").append(static_cast<size_t>(indent) * 4, ' ');
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : m_kind(Kind::BOOL), m_integer(value) {}
Json::Json(int value) : m_kind(Kind::INTEGER), m_integer(value) {}
Json::Json(int64_t value) : m_kind(Kind::INTEGER), m_integer(value) {}
Json::Json(float value) : m_kind(Kind::REAL), m_isFloat(true), m_real(value) {}
Json::Json(double value) : m_kind(Kind::REAL), m_real(value) {}
Json::Json(std::string value) : m_kind(Kind::STRING), m_string(std::move(value)) {}
Json::Json(const char* value) : Json(std::string(value)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;
// Compares the kind and all the members, so the integer 1 differs from the real 1.0, a float from
// a double, and objects with the same keys in another order differ too.
bool Json::operator==(const Json&) const = default;

Json Json::Array() {
    Json json;
    json.m_kind = Kind::ARRAY;
    return json;
}

Json Json::Object() {
    Json json;
    json.m_kind = Kind::OBJECT;
    return json;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    JsonBuilder builder;
    // The two flags refuse text after the value and allow comments.
    if (nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true)) {
        return std::move(builder.root);
    }
    if (error) *error = builder.error;
    return std::nullopt;
}

std::string Json::Dump(bool pretty) const {
    std::string out;
    DumpTo(out, pretty ? 0 : -1);
    return out;
}

void Json::DumpTo(std::string& out, int indent) const {
    const int inner = indent < 0 ? indent : indent + 1;
    switch (m_kind) {
        case Kind::NONE: out += "null"; break;
        case Kind::BOOL: out += m_integer ? "true" : "false"; break;
        case Kind::INTEGER: out += std::to_string(m_integer); break;
        case Kind::STRING: DumpString(out, m_string); break;
        case Kind::REAL: {
            // JSON has no NaN or infinity, and one bad number must not make a whole save unreadable.
            const double limit = m_isFloat ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
            const double value = std::isnan(m_real) ? 0 : std::clamp(m_real, -limit, limit);
            // Formatted as the type it came from: 0.1f gives 0.1, not the longer digits of its
            // double.
            const std::string text = m_isFloat ? fmt::to_string(static_cast<float>(value)) : fmt::to_string(value);
            out += text;
            // Without this, a real 3 written as "3" would read back as an integer.
            if (text.find_first_of(".e") == std::string::npos) out += ".0";
            break;
        }
        case Kind::ARRAY:
            out += '[';
            for (const Json& item : m_items) {
                if (&item != m_items.data()) out += ',';
                BreakLine(out, inner);
                item.DumpTo(out, inner);
            }
            // Skipped for an empty array, which stays "[]" even in pretty output.
            if (!m_items.empty()) BreakLine(out, indent);
            out += ']';
            break;
        case Kind::OBJECT:
            out += '{';
            for (const Member& member : m_members) {
                if (&member != m_members.data()) out += ',';
                BreakLine(out, inner);
                DumpString(out, member.key);
                out += indent < 0 ? ":" : ": ";
                member.value.DumpTo(out, inner);
            }
            if (!m_members.empty()) BreakLine(out, indent);
            out += '}';
            break;
    }
}

bool Json::AsBool(bool fallback) const { return IsBool() || IsInteger() ? m_integer != 0 : fallback; }
// A double holds each int exactly. Fractions are cut off, and 5000000000 gives 2147483647.
int Json::AsInt(int fallback) const { return Math::TruncateToInt(AsDouble(fallback)); }

// Integers skip the double, which is exact only up to 2^53.
int64_t Json::AsInt64(int64_t fallback) const {
    return IsInteger() ? m_integer : IsNumber() ? Math::TruncateToInt64(m_real) : fallback;
}

float Json::AsFloat(float fallback) const {
    constexpr double LIMIT = std::numeric_limits<float>::max();
    return IsNumber() ? static_cast<float>(std::clamp(AsDouble(), -LIMIT, LIMIT)) : fallback;
}

double Json::AsDouble(double fallback) const {
    return IsInteger() ? static_cast<double>(m_integer) : IsNumber() ? m_real : fallback;
}

const Json& Json::At(size_t index) const { return index < m_items.size() ? m_items[index] : NULL_VALUE; }

// Whatever a value of another kind held is lost. The reference is valid until the next Push to
// this array.
Json& Json::Push(Json item) {
    if (!IsArray()) *this = Array();
    return m_items.emplace_back(std::move(item));
}

const Json* Json::Find(std::string_view key) const {
    const auto found = std::ranges::find(m_members, key, &Member::key);
    return found != m_members.end() ? &found->value : nullptr;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

const Json& Json::operator[](std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : NULL_VALUE;
}

// An existing key keeps its place in the order; a new one goes last.
Json& Json::Set(std::string_view key, Json value) {
    if (!IsObject()) *this = Object();
    if (Json* found = Find(key)) return *found = std::move(value);
    return m_members.emplace_back(std::string(key), std::move(value)).value;
}

// Removes repeats of the key too, where Find and Set touch the first.
void Json::Erase(std::string_view key) {
    std::erase_if(m_members, [&](const Member& member) { return member.key == key; });
}
