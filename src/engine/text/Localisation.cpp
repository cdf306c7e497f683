#include "engine/text/Localisation.h"

#include <algorithm>
#include <ranges>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Utf.h"

namespace {

constexpr std::string_view KIND = "terms";

LanguageSource s_tables;  ///< Each language is read when it is first needed.
std::vector<std::shared_ptr<const LanguageSource>> s_sources;
std::string s_language = Localisation::FALLBACK_LANGUAGE;
int s_revision = 0;

const ResetHook s_reset([] {
    s_tables = {};
    s_sources.clear();
    s_language = Localisation::FALLBACK_LANGUAGE;
    ++s_revision;
});

void ReadTable(const ResourceEntry& entry, LanguageSource::Terms& terms) {
    std::string error = "should be an object of terms";
    const std::optional<Json> table = Json::Parse(entry.Read(), &error);
    if (!table || !table->IsObject()) return Log::Error("{}: {}", entry.file, error);
    for (const auto& [term, text] : table->Members()) {
        if (!text.IsString()) {
            Log::Error("{}: {} should be a text", entry.file, term);
        } else if (const auto [held, isNew] = terms.emplace(term, text.AsString()); held->second != text.AsString()) {
            Log::Warning("{}: {} already has another text", entry.file, term);
        }
    }
}

const LanguageSource::Terms& Table(const std::string& language) {
    const auto [table, isNew] = s_tables.languages.try_emplace(language);
    if (isNew) {
        for (const std::string& name : Resources::Names(KIND, language + "/")) {
            ReadTable(*Resources::Find(KIND, name), table->second);
        }
    }
    return table->second;
}

const std::string* FindIn(const LanguageSource::Terms& terms, std::string_view term) {
    const auto found = terms.find(term);
    return found != terms.end() ? &found->second : nullptr;
}

const std::string* FindInLanguage(const std::string& language, std::string_view term) {
    for (const auto& source : s_sources | std::views::reverse) {
        const auto terms = source->languages.find(language);
        const std::string* text = terms != source->languages.end() ? FindIn(terms->second, term) : nullptr;
        if (text && !text->empty()) return text;
    }
    return FindIn(Table(language), term);
}

std::string_view WithoutRegion(std::string_view code) { return code.substr(0, code.find_first_of("-_")); }

const ContentDomain s_terms("term", [](const std::string& term) { return Localisation::HasTerm(term); });
const ContentRule s_tablesAreSound([] {
    s_tables = {};
    for (const std::string& language : Localisation::LanguageCodes()) Table(language);
});

}  // namespace

std::vector<std::string> Localisation::LanguageCodes() {
    std::vector<std::string> codes = {FALLBACK_LANGUAGE};
    for (const std::string& name : Resources::Names(KIND)) {
        const std::string code = name.substr(0, name.find('/'));
        if (std::ranges::find(codes, code) == codes.end()) codes.push_back(code);
    }
    return codes;
}

const std::string& Localisation::LanguageCode() { return s_language; }

bool Localisation::SetLanguageCode(std::string_view code) {
    std::string wanted = Utf::ToLower(code);
    std::ranges::replace(wanted, '_', '-');
    const std::vector<std::string> codes = LanguageCodes();
    auto found = std::ranges::find(codes, wanted, Utf::ToLower);
    if (found == codes.end()) found = std::ranges::find(codes, WithoutRegion(wanted), WithoutRegion);
    if (found == codes.end()) return false;
    s_language = *found;
    ++s_revision;
    return true;
}

std::optional<std::string> Localisation::LanguageName(std::string_view code) {
    static const std::map<std::string_view, const char*> NAMES = {
        {"ar", "Arabic"},     {"da", "Danish"},  {"de", "German"},    {"en", "English"},    {"es", "Spanish"},
        {"fi", "Finnish"},    {"fr", "French"},  {"he", "Hebrew"},    {"id", "Indonesian"}, {"it", "Italian"},
        {"ja", "Japanese"},   {"ko", "Korean"},  {"nb", "Norwegian"}, {"nl", "Dutch"},      {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"},  {"zh", "Chinese"}};
    const auto found = NAMES.find(WithoutRegion(code));
    return found != NAMES.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

bool Localisation::IsRightToLeft() { return WithoutRegion(s_language) == "ar" || WithoutRegion(s_language) == "he"; }

std::optional<std::string> Localisation::Find(std::string_view term) {
    const std::string* text = FindInLanguage(s_language, term);
    if (!text) text = FindInLanguage(FALLBACK_LANGUAGE, term);
    return text ? std::optional(*text) : std::nullopt;
}

std::string Localisation::Translate(std::string_view term) { return Find(term).value_or(std::string(term)); }

bool Localisation::HasTerm(std::string_view term) { return Find(term).has_value(); }

std::optional<std::string> Localisation::Meta(std::string_view term) {
    if (!HasTerm(term)) return std::nullopt;
    return Find(std::string(term) + "#meta").value_or("");
}

void Localisation::AddSource(std::shared_ptr<const LanguageSource> source) {
    RemoveSource(source);
    if (source) s_sources.push_back(std::move(source));
}

void Localisation::RemoveSource(const std::shared_ptr<const LanguageSource>& source) {
    std::erase(s_sources, source);
    ++s_revision;
}

int Localisation::Revision() { return s_revision; }
