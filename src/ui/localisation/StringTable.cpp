/*
 * Keeps the player's language choice in the preferences, passes lookups on to Localisation, and
 * reads small translation tables that come with server data. Init applies the stored choice or the
 * device's locale, SetLanguage changes and stores it, and both then raise OnSetLanguage. MiniTable
 * asks for the current language at each lookup, so it needs no rebuilding after a change.
 */
#include "ui/localisation/StringTable.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/ResetHook.h"
#include "engine/text/Localisation.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"

namespace StringTable {

Event<const std::string&> OnSetLanguage;

namespace {

/// Holds the language's English name, or its code.
constexpr char LANGUAGE_KEY[] = "language";

std::string s_systemLocale;
// Locale and listeners are statics, so without this hook they would outlast a reset.
const ResetHook s_reset([] {
    s_systemLocale.clear();
    OnSetLanguage.Clear();
});

std::string StoredLanguage() {
    std::string stored = Platform::Preferences().GetString(LANGUAGE_KEY);
    // A value of nothing but blanks becomes empty here, and the next line then leaves it so: npos
    // + 1 is 0.
    stored.erase(0, stored.find_first_not_of(" \t\r\n"));
    stored.erase(stored.find_last_not_of(" \t\r\n") + 1);
    // The new name is written back at once, so later reads go straight to the lookup below.
    if (stored == "Chinese(Simplified)") {
        stored = "Chinese";
        Platform::Preferences().SetString(LANGUAGE_KEY, stored);
    }
    // Turns a stored English name into its code. A value that matches no name, such as a code that
    // SetLanguage stored, is returned unchanged.
    for (const std::string& code : Localisation::LanguageCodes()) {
        if (Localisation::LanguageName(code) == stored) return code;
    }
    return stored;
}

/// Servers write Chinese both ways.
bool IsSameLanguage(std::string_view a, std::string_view b) {
    using ExtensionsStringBuilder::CompareCaseInsensitive;
    // Just these two codes count as the same: "zh" matches "ZH-CN", but "zh-tw" matches nothing
    // except itself.
    const auto isChinese = [](std::string_view code) {
        return CompareCaseInsensitive(code, "zh") || CompareCaseInsensitive(code, "zh-cn");
    };
    return CompareCaseInsensitive(a, b) || (isChinese(a) && isChinese(b));
}

}  // namespace

void Init() {
    const Device& device = Platform::Device();
    s_systemLocale = device.Language().empty() ? "en" : device.Language() + "_" + device.Region();
    // The fallback to the device's locale is not saved, so a stored value that was refused stays
    // as it was and is tried again at the next Init.
    if (!Localisation::SetLanguageCode(StoredLanguage())) Localisation::SetLanguageCode(s_systemLocale);
    // Listeners get the code now in force, which after a fallback differs from the stored one.
    OnSetLanguage(GetLanguageCode());
}

const std::string& SystemLocale() { return s_systemLocale; }

std::string GetString(std::string_view term, bool) { return Localisation::Translate(term); }

std::string Localise(std::string_view term, bool ignoreRtlFix) {
    return term.empty() ? "" : GetString(term, ignoreRtlFix);
}

std::optional<std::string> GetMeta(std::string_view term) { return Localisation::Meta(term); }

std::string GetLanguageCode() { return Localisation::LanguageCode(); }

std::vector<std::string> GetAllLanguageCodes() { return Localisation::LanguageCodes(); }

void SetLanguage(const std::string& code) {
    // Saves the code that Localisation reports, not the argument. A refused code leaves the stored
    // choice alone.
    if (Localisation::SetLanguageCode(code)) Platform::Preferences().SetString(LANGUAGE_KEY, GetLanguageCode());
    OnSetLanguage(code);
}

std::string StripRichTextFormatting(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "<" opens a tag only if a ">" follows before the next line break. "<b>Hi</b>" gives
        // "Hi", while "1 < 2" keeps its sign.
        const size_t end = text[i] == '<' ? text.find_first_of(">\n", i) : text.npos;
        if (end != text.npos && text[end] == '>') {
            i = end;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::string ReplaceNewLineInString(std::string text) {
    std::ranges::replace(text, '^', '\n');
    return text;
}

void MiniTable::Row::Describe(Fields& fields) { fields("cols", cols); }

void MiniTable::Describe(Fields& fields) {
    fields("codes", codes);
    fields("strings", strings);
}

std::string MiniTable::GetTranslation(const std::string& key) const {
    // The marker stands for an absent row or column. An empty cell is returned as empty text.
    return GetTranslation(GetLanguageCode(), key).value_or("[MISSING: " + key + "]");
}

std::optional<std::string> MiniTable::GetTranslation(const std::string& languageCode, const std::string& key) const {
    for (const Row& row : strings) {
        if (row.KeyLine() != key) continue;
        // Column 0 is the key, and both bounds matter because a row may be shorter or longer than
        // the header. If this row lacks the language's column, the search goes on to later rows
        // with the same key.
        for (size_t column = 1; column < row.cols.size() && column < codes.cols.size(); ++column) {
            if (IsSameLanguage(codes.cols[column], languageCode)) return row.cols[column];
        }
    }
    return std::nullopt;
}

bool MiniTable::HasTranslation(const std::string& key, const std::string& languageCode) const {
    // Stricter than GetTranslation: an empty cell counts as no translation here.
    return !GetTranslation(languageCode, key).value_or("").empty();
}

bool MiniTable::HasAllTranslations(const std::string& key) const {
    const auto row = std::ranges::find(strings, key, &Row::KeyLine);
    // KeyLine is empty for a row without columns, so a search for an empty key can land on one;
    // begin() + 1 would then step past its end.
    if (row == strings.end() || row->cols.empty()) return false;
    return std::none_of(row->cols.begin() + 1, row->cols.end(), [](const std::string& text) { return text.empty(); });
}

std::shared_ptr<LanguageSource> MiniTable::CreateLanguageSource() const {
    auto source = std::make_shared<LanguageSource>();
    for (size_t column = 1; column < codes.cols.size(); ++column) {
        // Both Chinese codes are filed under "zh". If a table has a column for each, they share
        // one set of terms and the later column overwrites the earlier.
        const std::string code = IsSameLanguage(codes.cols[column], "zh") ? "zh" : codes.cols[column];
        if (!Localisation::LanguageName(code)) continue;
        LanguageSource::Terms& terms = source->languages[code];
        for (const Row& row : strings) {
            if (column < row.cols.size()) terms[row.KeyLine()] = row.cols[column];
        }
    }
    return source;
}

}  // namespace StringTable
