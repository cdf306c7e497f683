#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

/// One value to put into a text. Booleans read "True" and "False".
class FormatArg {
public:
    FormatArg(std::string text) : m_value(std::move(text)) {}
    FormatArg(std::string_view text) : m_value(std::string(text)) {}
    FormatArg(const char* text) : m_value(std::string(text)) {}
    FormatArg(bool flag) : FormatArg(flag ? "True" : "False") {}
    FormatArg(float number) : m_value(number) {}
    FormatArg(double number) : m_value(number) {}
    template <class T>
        requires std::is_integral_v<T>
    FormatArg(T number) : m_value(static_cast<int64_t>(number)) {}

    /// Numbers know the styles "N0" (thousands grouped), "F2", "D2", "X2", and patterns such as "00", "0.##", "#,##0".
    std::string ToString(std::string_view style = {}) const;

private:
    std::variant<std::string, int64_t, float, double> m_value;
};

/// Fills "{0}" and "{1:N0}" in a text known only at run time, such as a translation. "{{" and "}}" are braces, and a
/// placeholder without a value stays as written. For texts in the code, fmt::format checks more.
std::string FormatList(std::string_view text, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
    return FormatList(text, std::initializer_list<FormatArg>{FormatArg(args)...});
}
