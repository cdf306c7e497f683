#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Terms that are not part of the game's content: those that come with a live event, for instance.
struct LanguageSource {
    using Terms = std::map<std::string, std::string, std::less<>>;

    std::map<std::string, Terms, std::less<>> languages;  ///< By language code.
};

/// The term tables and the current language. A language is a folder of content/text, named by its code, whose files
/// are merged. A term that it lacks is taken from English. Labels that show a term follow every change by themselves.
namespace Localisation {

inline constexpr const char* FALLBACK_LANGUAGE = "en";

/// The languages that have tables, English first.
std::vector<std::string> LanguageCodes();
const std::string& LanguageCode();
/// Takes a code or a locale: "pt_BR" chooses "pt-BR", or else "pt"; "zh_HK" chooses "zh-TW", or else "zh". False,
/// with no change, if there is no such language.
bool SetLanguageCode(std::string_view code);
/// The English name of a language ("French" for "fr"), or nothing for a code that is not known.
std::optional<std::string> LanguageName(std::string_view code);
bool IsRightToLeft();

std::optional<std::string> Find(std::string_view term);
/// The term itself when there is no text for it.
std::string Translate(std::string_view term);
bool HasTerm(std::string_view term);
/// The note kept beside a term under the key "GROUP/KEY#meta": empty without one, nothing for an unknown term.
std::optional<std::string> Meta(std::string_view term);

/// An added source is asked before the game's own tables, the latest first.
void AddSource(std::shared_ptr<const LanguageSource> source);
void RemoveSource(const std::shared_ptr<const LanguageSource>& source);

/// Changes whenever a term may have come to read differently.
int Revision();

}  // namespace Localisation
