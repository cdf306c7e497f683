// The content check finds the cues that templates and data name; this finds those that the code names, which it
// cannot see: the literals passed to `Sound`, the cue constants, and the defaults of cue fields.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "engine/audio/SoundGroup.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

struct Use {
    std::string name, where;
};

/// The string literals in the first argument of a call whose arguments start at `open`.
std::vector<std::string> FirstArgumentLiterals(const std::string& text, size_t open) {
    std::vector<std::string> literals;
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = text.find('"', i + 1);
            if (depth == 1) literals.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) break;
        } else if (c == ',' && depth == 1) {
            break;
        }
    }
    return literals;
}

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Where `word` stands on its own in `text`.
std::vector<size_t> WordsAt(const std::string& text, const std::string& word) {
    std::vector<size_t> found;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t after = at + word.size();
        if ((at == 0 || !IsWordCharacter(text[at - 1])) && (after == text.size() || !IsWordCharacter(text[after]))) {
            found.push_back(at);
        }
    }
    return found;
}

/// The literal that `name = "..."` or `name{"..."}` at `at` starts with, if it is one.
std::string InitialLiteral(const std::string& text, size_t at) {
    const size_t sign = text.find_first_not_of(" \t", at);
    if (sign == std::string::npos || (text[sign] != '=' && text[sign] != '{') || text.compare(sign, 2, "==") == 0) {
        return {};
    }
    const size_t quote = text.find_first_not_of(" \t", sign + 1);
    if (quote == std::string::npos || text[quote] != '"') return {};
    return text.substr(quote + 1, text.find('"', quote + 1) - quote - 1);
}

std::vector<Use> FindCodeCues(const fs::path& sources) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        files[entry.path().lexically_relative(sources)] = text.str();
    }

    std::vector<Use> uses;
    std::set<std::string> cueFields;
    for (const auto& [file, text] : files) {
        for (const char* call : {"Sound::Play", "Sound::PlayAndRemember", "Sound::Exists"}) {
            for (const size_t at : WordsAt(text, call)) {
                const size_t open = at + std::strlen(call);
                if (text[open] != '(') continue;
                for (const std::string& name : FirstArgumentLiterals(text, open)) uses.push_back({name, file.string()});
            }
        }
        // Every constant of the table of cues, and those of other tables that say they are sounds.
        const std::string table = file.filename().string();
        if (table.find("Defines") != std::string::npos && table.ends_with(".h")) {
            static const std::string CONSTANT = "constexpr const char*";
            for (const size_t at : WordsAt(text, CONSTANT)) {
                const size_t sign = text.find('=', at);
                const std::string constant = text.substr(at + CONSTANT.size(), sign - at - CONSTANT.size());
                if (table != "SoundDefinesPelluna.h" && constant.find("SOUND") == std::string::npos) continue;
                const std::string name = InitialLiteral(text, sign);
                if (!name.empty()) uses.push_back({name, file.string()});
            }
        }
        static const std::string CUE_FIELD = "fields.Cue(\"";
        for (size_t at = text.find(CUE_FIELD); at != std::string::npos; at = text.find(CUE_FIELD, at + 1)) {
            const size_t comma = text.find(',', at);
            const size_t member = text.find_first_not_of(' ', comma + 1);
            cueFields.insert(text.substr(member, text.find(')', member) - member));
        }
    }
    // A cue field's default is heard wherever a template leaves it alone.
    for (const std::string& field : cueFields) {
        for (const auto& [file, text] : files) {
            for (const size_t at : WordsAt(text, field)) {
                const std::string name = InitialLiteral(text, at + field.size());
                if (!name.empty()) uses.push_back({name, file.string() + ": " + field});
            }
        }
    }
    return uses;
}

using CodeCues = EngineTest;

/// Cues that only a live event's bundle brings; the game asks whether they exist before it plays them.
const std::set<std::string> BUNDLE_CUES = {"liveEventDialog"};

TEST_F(CodeCues, EveryCueThatTheCodeNamesHasARecipe) {
    const std::vector<Use> uses = FindCodeCues(PELLUNA_SOURCES);
    ASSERT_GT(uses.size(), 150u) << "the search no longer finds the code's cues";
    for (const Use& use : uses) {
        if (BUNDLE_CUES.contains(use.name)) continue;
        EXPECT_NE(Resources::Find(SoundGroup::RESOURCE_KIND, use.name), nullptr)
            << use.where << " names the cue \"" << use.name << "\", which content/sound has no recipe for";
    }
}

TEST_F(CodeCues, TheSearchFindsCallsConstantsAndFieldDefaults) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("codeCues{}", getpid());
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "sub/A.cpp") << R"(
        void Describe(Fields& fields) { fields.Cue("m_ring", m_ring); }
        void Ring() { Sound::Play(loud ? "bellLoud" : "bellSoft", Pitch("notACue")); Sound::Play(m_ring); }
        void Hum() { m_hum = Sound::PlayAndRemember("hum"); })";
    std::ofstream(folder / "sub/A.h") << R"(std::string m_ring = "bellDefault"; std::string m_title = "notACue";)";
    std::ofstream(folder / "SoundDefinesPelluna.h") << R"(inline constexpr const char* GONG = "gong";)";
    std::ofstream(folder / "BellDefines.h") << R"(inline constexpr const char* SOUND_TOLL = "toll";
        inline constexpr const char* ROPE = "notACue";)";

    std::set<std::string> names;
    for (const Use& use : FindCodeCues(folder)) names.insert(use.name);
    fs::remove_all(folder);
    EXPECT_THAT(names, testing::UnorderedElementsAre("bellLoud", "bellSoft", "hum", "bellDefault", "gong", "toll"));
}

}  // namespace
