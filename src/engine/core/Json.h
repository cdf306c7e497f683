#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// A JSON value. Objects keep their keys in order, and integers are exact to 64 bits. Reading is forgiving: a missing
/// key gives null, and a value of another kind gives the fallback. Records rarely need this: see `Fields`.
class Json {
public:
    enum class Kind { NONE, BOOL, INTEGER, REAL, STRING, ARRAY, OBJECT };
    struct Member;

    Json();
    Json(bool value);
    Json(int value);
    Json(int64_t value);
    /// Written with the fewest digits that read back as the same float.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(const char* value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json Array();
    static Json Object();

    /// Comments are allowed. On failure `error`, if given, says where and why.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    std::string Dump(bool pretty = false) const;

    bool IsNull() const { return m_kind == Kind::NONE; }
    bool IsBool() const { return m_kind == Kind::BOOL; }
    bool IsInteger() const { return m_kind == Kind::INTEGER; }
    bool IsNumber() const { return m_kind == Kind::INTEGER || m_kind == Kind::REAL; }
    bool IsString() const { return m_kind == Kind::STRING; }
    bool IsArray() const { return m_kind == Kind::ARRAY; }
    bool IsObject() const { return m_kind == Kind::OBJECT; }

    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    int64_t AsInt64(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// Empty unless this is a string.
    const std::string& AsString() const { return m_string; }

    const std::vector<Json>& Items() const { return m_items; }
    std::vector<Json>& Items() { return m_items; }
    const Json& At(size_t index) const;
    /// Makes this an array if it is not one.
    Json& Push(Json item);

    const std::vector<Member>& Members() const { return m_members; }
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    const Json& operator[](std::string_view key) const;
    /// Makes this an object if it is not one, and gives the stored value.
    Json& Set(std::string_view key, Json value);
    void Erase(std::string_view key);

    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;
    void DumpTo(std::string& out, int indent) const;

    Kind m_kind = Kind::NONE;
    bool m_isFloat = false;
    int64_t m_integer = 0;
    double m_real = 0;
    std::string m_string;
    std::vector<Json> m_items;
    std::vector<Member> m_members;
};

struct Json::Member {
    std::string key;
    Json value;

    bool operator==(const Member&) const = default;
};
