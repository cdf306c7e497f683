#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"

class Fields;
struct LanguageSource;

/// Texts by term ("GAME/BEST") in the player's language. A term without a text reads as itself. Labels shape
/// right-to-left scripts themselves, so `ignoreRtlFix` changes nothing.
namespace StringTable {

/// Takes up the language that the player chose, or else the device's.
void Init();
/// Such as "en_US". Empty before `Init`.
const std::string& SystemLocale();

std::string GetString(std::string_view term, bool ignoreRtlFix = false);
/// An empty term is an empty text.
std::string Localise(std::string_view term, bool ignoreRtlFix = false);
/// Fills "{0}", "{1}" and so on. A text that asks for more than it is given is logged and returned unfilled.
template <class... Args>
std::string LocaliseWithInsertions(std::string_view term, const Args&... values) {
    return ExtensionsStringBuilder::SafeFormat(GetString(term, true), values...);
}
std::optional<std::string> GetMeta(std::string_view term);

std::string GetLanguageCode();
std::vector<std::string> GetAllLanguageCodes();
/// The choice is remembered. Labels that show a term follow by themselves; other texts listen to `OnSetLanguage`.
void SetLanguage(const std::string& code);
extern Event<const std::string&> OnSetLanguage;

std::string StripRichTextFormatting(std::string_view text);
/// Turns every "^" into a line break.
std::string ReplaceNewLineInString(std::string text);

/// A few translations that arrive with server data: a header of language codes, and a row for each key.
struct MiniTable {
    static constexpr size_t KEY_COLUMN = 0;

    struct Row {
        void Describe(Fields& fields);
        std::string KeyLine() const { return cols.empty() ? "" : cols[KEY_COLUMN]; }

        std::vector<std::string> cols;
    };

    void Describe(Fields& fields);

    /// In the current language, or "[MISSING: key]": an event that leaves a language out shows it, so that it is seen.
    std::string GetTranslation(const std::string& key) const;
    std::optional<std::string> GetTranslation(const std::string& languageCode, const std::string& key) const;
    template <class... Args>
    std::string GetTranslationWithInsertions(const std::string& key, const Args&... values) const {
        return ExtensionsStringBuilder::SafeFormat(GetTranslation(key), values...);
    }
    bool HasTranslation(const std::string& key, const std::string& languageCode) const;
    bool HasAllTranslations(const std::string& key) const;
    /// For `Localisation::AddSource`. Columns of unknown languages are left out.
    std::shared_ptr<LanguageSource> CreateLanguageSource() const;

    Row codes;
    std::vector<Row> strings;
};

}  // namespace StringTable
