/*
 * Finds the text of a term in the chosen language, or failing that in the fallback language. Each
 * language is looked for first in the sources added at run time, latest first, and then in the
 * tables among the mounted resources, which are read on first use and cached. The chosen language,
 * the sources and the cache are shared by the whole program, and a counter rises when the language
 * or the sources change. The content rules read the tables afresh and log what is malformed,
 * missing, extra or impossible to draw.
 */
#include "engine/text/Localisation.h"

#include <algorithm>
#include <ranges>
#include <set>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Utf.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace {

constexpr std::string_view KIND = "terms";

LanguageSource s_tables;  ///< Each language is read when it is first needed.
std::vector<std::shared_ptr<const LanguageSource>> s_sources;
std::string s_language = Localisation::FALLBACK_LANGUAGE;
// Goes up on a reset too rather than back to 0, so that a number kept from before the reset does
// not match by chance.
int s_revision = 0;

const ResetHook s_reset([] {
    s_tables = {};
    s_sources.clear();
    s_language = Localisation::FALLBACK_LANGUAGE;
    ++s_revision;
});

// The first text read for a term stays. A later file that repeats it is accepted silently, and one
// that differs only causes a warning.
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
    // The entry is made before reading, so a language without files gets an empty table and is not
    // searched for again.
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
    // The source added last wins. An empty text there counts as absent and passes the search on,
    // but an empty text in the tables is returned as it is, so Find does not turn to the fallback
    // language.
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
    // Emptying the cache makes Table read the files again, which is what logs their errors.
    s_tables = {};
    for (const std::string& language : Localisation::LanguageCodes()) Table(language);
});

/// A translator's note ("GROUP/KEY#meta") rather than a text that players see.
bool IsNote(std::string_view key) { return key.find('#') != std::string_view::npos; }

/// What a translation must carry over as it stands: the insertions ({0}) and the tags (<br>).
std::set<std::string> MarksOf(std::string_view text) {
    // A set ignores order and repeats, so a translation may move its insertions: "{1} of {0}, {1}"
    // gives just {0} and {1}.
    std::set<std::string> marks;
    for (size_t start = text.find_first_of("{<"); start != text.npos; start = text.find_first_of("{<", start + 1)) {
        const size_t end = text.find(text[start] == '{' ? '}' : '>', start);
        // An opening without its closing sign ends the search, and what was found so far is kept.
        if (end == text.npos) break;
        const std::string_view mark = text.substr(start, end + 1 - start);
        marks.insert(text[start] == '<' ? Utf::ToLower(mark) : std::string(mark));
        start = end;
    }
    return marks;
}

template <class Names>
std::string Listed(const Names& names) {
    constexpr size_t SHOWN = 12;
    std::string list;
    size_t count = 0;
    for (const auto& name : names) {
        if (count++ == SHOWN) break;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    // With 15 names the first 12 are listed, followed by "and 3 more".
    if (std::size(names) > SHOWN) list += fmt::format(" and {} more", std::size(names) - SHOWN);
    return list.empty() ? "none" : list;
}

// The file name is borrowed from the resource entry and serves only to name the place in a
// message.
struct Written {
    std::string text;
    const std::string* file = nullptr;
};
using WrittenTerms = std::map<std::string, Written, std::less<>>;

/// Every language says all that English says, with the same insertions and tags, and nothing more. The English terms
/// of one mounted content are asked of that content's own languages, so that content laid over the game's can bring
/// terms of its own in the languages that it has; a language that comes without English answers to all of it.
const ContentRule s_languagesAreWhole([] {
    // The first map decides which terms are asked of a language; the second holds the texts merged
    // over all sources and decides whether they are answered.
    std::map<const ContentSource*, std::map<std::string, WrittenTerms>> bySource;
    std::map<std::string, WrittenTerms> byLanguage;
    for (const std::string& name : Resources::Names(KIND)) {
        const ResourceEntry& entry = *Resources::Find(KIND, name);
        const std::string code = name.substr(0, name.find('/'));
        const std::optional<Json> table = Json::Parse(entry.Read());
        if (!table || !table->IsObject()) continue;  // The table rule has said so.
        for (const auto& [term, text] : table->Members()) {
            if (!text.IsString() || IsNote(term)) continue;
            bySource[entry.source.get()][code].try_emplace(term, Written{text.AsString(), &entry.file});
            byLanguage[code].try_emplace(term, Written{text.AsString(), &entry.file});
        }
    }
    const WrittenTerms& english = byLanguage[Localisation::FALLBACK_LANGUAGE];
    for (auto& [source, languages] : bySource) {
        // Indexing gives a source without English an empty table, which selects the whole of
        // English below and is skipped in the loop.
        const WrittenTerms& ownEnglish = languages[Localisation::FALLBACK_LANGUAGE];
        const WrittenTerms& asked = ownEnglish.empty() ? english : ownEnglish;
        for (const auto& [code, terms] : languages) {
            if (code == Localisation::FALLBACK_LANGUAGE) continue;
            std::vector<std::string_view> missing;
            for (const auto& [term, written] : asked) {
                // Looked up in the merged language, so a term counts as present when another
                // source supplies it. An empty translation is missing unless the English is empty
                // too.
                const auto found = byLanguage[code].find(term);
                if (found == byLanguage[code].end() || (found->second.text.empty() && !written.text.empty())) {
                    missing.push_back(term);
                }
            }
            if (!missing.empty()) {
                Log::Error("Language {} lacks {} of the English terms: {}", code, missing.size(), Listed(missing));
            }
        }
    }
    for (const auto& [code, terms] : byLanguage) {
        if (code == Localisation::FALLBACK_LANGUAGE) continue;
        std::vector<std::string_view> extra;
        // Here the merged English is the measure, so a term is extra only if no source has it in
        // English.
        for (const auto& [term, written] : terms) {
            const auto found = english.find(term);
            if (found == english.end()) {
                extra.push_back(term);
            } else if (const auto marks = MarksOf(written.text), wanted = MarksOf(found->second.text);
                       marks != wanted) {
                Log::Error("{}: {} holds {} where English holds {}", *written.file, term, Listed(marks),
                           Listed(wanted));
            }
        }
        if (!extra.empty())
            Log::Error("Language {} has {} terms that English lacks: {}", code, extra.size(), Listed(extra));
    }
});

/// Every character of every language can be drawn: the typefaces that every label falls back on have it.
const ContentRule s_everyCharacterHasAGlyph([] {
    std::vector<const Typeface*> typefaces;  // Content without texts needs no fonts.
    std::map<char32_t, bool> drawable;
    // The fonts are fetched at the first character that needs them, and each answer is kept so
    // that the typefaces are asked once per character.
    const auto canDraw = [&](char32_t character) {
        if (typefaces.empty()) typefaces = Font::WithFallbacks(nullptr);
        const auto [known, isNew] = drawable.try_emplace(character);
        if (isNew)
            known->second = std::ranges::any_of(typefaces, [&](const Typeface* face) { return face->Has(character); });
        return known->second;
    };
    for (const std::string& name : Resources::Names(KIND)) {
        const ResourceEntry& entry = *Resources::Find(KIND, name);
        const std::optional<Json> table = Json::Parse(entry.Read());
        if (!table || !table->IsObject()) continue;
        std::set<char32_t> reported;
        for (const auto& [term, text] : table->Members()) {
            if (!text.IsString() || IsNote(term)) continue;
            // Some screens show a text in capitals.
            for (const std::string& shown : {text.AsString(), Utf::ToUpper(text.AsString())}) {
                for (const StyledCharacter& character : RichText::Parse(shown)) {
                    // Sprites are not glyphs, and control characters such as line breaks have none
                    // to look for.
                    if (character.IsSprite() || character.code < U' ' || canDraw(character.code)) continue;
                    // Each character is reported once per file, for the first term that shows it.
                    if (!reported.insert(character.code).second) continue;
                    std::string written;
                    Utf::Append(written, character.code);
                    Log::Error("{}: {} has \"{}\" (U+{:04X}), which no typeface can draw", entry.file, term, written,
                               static_cast<uint32_t>(character.code));
                }
            }
        }
    }
});

}  // namespace

// The fallback language leads the list even when it has no table. A name such as "de/menu" adds
// "de", once however many files there are.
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
    // Hong Kong and Macau write Chinese as Taiwan does, in the traditional characters.
    if (wanted == "zh-hk" || wanted == "zh-mo" || wanted.starts_with("zh-hant")) wanted = "zh-tw";
    // Only the fallback and languages with mounted tables can be chosen; one that exists just in
    // an added source is not in this list.
    const std::vector<std::string> codes = LanguageCodes();
    auto found = std::ranges::find(codes, wanted, Utf::ToLower);
    // "zh_CN" chooses "zh" rather than "zh-TW", which shares its language but not its region.
    if (found == codes.end()) found = std::ranges::find(codes, WithoutRegion(wanted), Utf::ToLower);
    // Last comes another region of the same language: "pt-PT" takes "pt-BR" if that is the first
    // Portuguese entry and plain "pt" is absent.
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
    // The region is dropped, so "pt-BR" gives Portuguese. The search is case-sensitive, and "PT"
    // gives nothing.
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
    // An empty string marks a known term without a note, as opposed to nothing for an unknown
    // term.
    return Find(std::string(term) + "#meta").value_or("");
}

// Removing first keeps a source from being listed twice and moves one that is added again to the
// end, where it takes precedence. The removal also raises the revision, even for a null source,
// which is not stored.
void Localisation::AddSource(std::shared_ptr<const LanguageSource> source) {
    RemoveSource(source);
    if (source) s_sources.push_back(std::move(source));
}

void Localisation::RemoveSource(const std::shared_ptr<const LanguageSource>& source) {
    std::erase(s_sources, source);
    ++s_revision;
}

int Localisation::Revision() { return s_revision; }
