/*
 * Turns tagged text into a flat list of characters that each carry their whole look, so that
 * layout needs no knowledge of tags. The parser walks the text once: a recognised tag changes the
 * current state or adds a character, and anything else is added in the state as it then stands.
 * Literal leaves tags unread and keeps the default look, and Escape writes text that Parse turns
 * back into the same characters.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <map>

#include "engine/core/Utf.h"

namespace {

constexpr float SCRIPT_SCALE = 0.6f;
constexpr float SUPERSCRIPT_RISE = 0.32f;
constexpr float SUBSCRIPT_RISE = -0.12f;

char32_t TakeCharacter(std::string_view& text) {
    size_t length = 0;
    const char32_t code = Utf::Next(text, length);
    text.remove_prefix(length);
    return code;
}

std::string_view Unquoted(std::string_view value) {
    // A lone quotation mark is both first and last, so the length is checked too.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ParseColor(std::string_view value) {
    // Softer than the pure hues, to sit with the rest of the interface.
    static const std::map<std::string_view, std::string_view> NAMED = {
        {"black", "#000000"},  {"blue", "#6fa8ff"},   {"cyan", "#6ff3ff"}, {"green", "#7dee78"}, {"grey", "#a9a6c9"},
        {"orange", "#ffab45"}, {"purple", "#c58bff"}, {"red", "#ff6584"},  {"white", "#ffffff"}, {"yellow", "#ffe36b"}};
    const auto named = NAMED.find(value);
    return Color::Parse(named != NAMED.end() ? named->second : value);
}

std::optional<float> ParsePercentage(std::string_view value) {
    if (!value.ends_with('%')) return std::nullopt;
    // Takes whole percentages above zero: "80%" gives 0.8. "12.5%" stops at the point and is
    // refused; a bare "%" or a number too large for an int leaves the zero in place and is refused
    // as well.
    int percent = 0;
    // from_chars takes the end of the digits, so the view need not be terminated.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    if (std::from_chars(value.data(), &value.back(), percent).ptr != &value.back() || percent <= 0) return std::nullopt;
    return float(percent) / 100.0f;
}

class Parser {
public:
    std::vector<StyledCharacter> Run(std::string_view text) {
        while (!text.empty()) {
            // A "<" that starts no known tag is added alone, and the search resumes right behind
            // it: in "1 < 2 <b>" the first try is " 2 <b", which fails, and "<b>" is still found
            // later.
            const size_t close = text.front() == '<' ? text.find('>') : std::string_view::npos;
            if (close != std::string_view::npos && ApplyTag(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else {
                Add(TakeCharacter(text));
            }
        }
        return std::move(m_characters);
    }

private:
    bool ApplyTag(std::string_view tag) {
        const bool opens = !tag.starts_with('/');
        if (!opens) tag.remove_prefix(1);
        const size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? "" : Unquoted(tag.substr(equals + 1));

        // Inside noparse nothing but its own closing tag is obeyed.
        if (m_verbatim && (opens || tag != "noparse")) return false;
        if (tag == "noparse") {
            m_verbatim = opens;
        } else if (tag == "b") {
            // The switches do not count nesting: in "<b><b>x</b>y" the y is no longer bold.
            m_bold = opens;
        } else if (tag == "i") {
            m_italic = opens;
        } else if (tag == "nobr") {
            m_noBreak = opens;
        } else if (tag == "sup" || tag == "sub") {
            m_rise = !opens ? 0 : tag == "sup" ? SUPERSCRIPT_RISE : SUBSCRIPT_RISE;
        } else if (tag == "br") {
            Add('\n');
        } else if (name == "color") {
            return Nest(m_colors, opens, ParseColor(value));
        } else if (name == "size") {
            return Nest(m_scales, opens, ParsePercentage(value));
        } else if ((name == "sprite" || name == "sprite name") && opens && !value.empty()) {
            Add(StyledCharacter::SPRITE);
            m_characters.back().sprite = value;
        } else {
            return false;
        }
        return true;
    }

    // Opening pushes and closing pops, so the outer colour or size returns when an inner one ends.
    // An opening tag without a usable value gives false and is shown as written; a closing tag is
    // accepted even when the stack is empty.
    template <class T>
    static bool Nest(std::vector<T>& stack, bool opens, const std::optional<T>& value) {
        if (opens && value) stack.push_back(*value);
        if (!opens && !stack.empty()) stack.pop_back();
        return !opens || value;
    }

    // An inner size replaces the outer one, but raised or lowered text shrinks on top of it: 80%
    // inside a superscript gives 0.8 * 0.6 = 0.48.
    void Add(char32_t code) {
        m_characters.push_back({.code = code,
                                .color = m_colors.empty() ? std::nullopt : std::optional(m_colors.back()),
                                .scale = (m_scales.empty() ? 1 : m_scales.back()) * (m_rise != 0 ? SCRIPT_SCALE : 1),
                                .rise = m_rise,
                                .bold = m_bold,
                                .italic = m_italic,
                                .noBreak = m_noBreak});
    }

    std::vector<StyledCharacter> m_characters;
    std::vector<Color> m_colors;
    std::vector<float> m_scales;
    float m_rise = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_noBreak = false;
    bool m_verbatim = false;
};

}  // namespace

std::vector<StyledCharacter> RichText::Parse(std::string_view text) { return Parser().Run(text); }

std::vector<StyledCharacter> RichText::Literal(std::string_view text) {
    std::vector<StyledCharacter> characters;
    while (!text.empty()) characters.push_back({.code = TakeCharacter(text)});
    return characters;
}

std::string RichText::Escape(std::string_view text) {
    // Each bracket is wrapped by itself, so that not even a closing noparse tag in the text can get out.
    std::string escaped;
    // Going byte by byte cannot cut a character apart: in UTF-8 no byte of a longer character
    // equals "<".
    for (const char byte : text) {
        if (byte == '<') {
            escaped += "<noparse><</noparse>";
        } else {
            escaped += byte;
        }
    }
    return escaped;
}
