#include "engine/assets/ContentCheck.h"
#include "engine/assets/ContentSource.h"
#include "support/EngineTest.h"

namespace {

using LanguageCheck = EngineTest;

const char* const ENGLISH = R"({"FIX/HELLO": "Hello, {0}!", "FIX/BOLD": "A <b>big</b> fish", "FIX/BYE": "Bye",
    "FIX/BYE#meta": "a farewell"})";

/// Lays a small set of terms over the game's, in English and in the languages given. The codes are of languages
/// that the game does not have, so that they hold only what is given here.
void MountTerms(const std::vector<std::pair<std::string, std::string>>& languages) {
    const auto content = std::make_shared<MemoryContent>();
    content->Add("terms", "en/fixture", ENGLISH);
    for (const auto& [code, json] : languages) content->Add("terms", code + "/fixture", json);
    Resources::Mount(content);
}

}  // namespace

TEST_F(LanguageCheck, AWholeTranslationWithTheSameMarksPasses) {
    // Marks may move and tags may change case; notes need no translation; the East Asian face draws what the Latin
    // ones cannot.
    MountTerms({{"eo", R"({"FIX/HELLO": "{0}, hallo!", "FIX/BOLD": "Ein <B>großer</B> Fisch", "FIX/BYE": "Tschüss"})"},
                {"la", R"({"FIX/HELLO": "こんにちは、{0}！", "FIX/BOLD": "<b>大きな</b>魚", "FIX/BYE": "またね"})"}});
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

TEST_F(LanguageCheck, EachFaultOfATranslationIsNamed) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {R"({"FIX/HELLO": "Hallo, {0}!", "FIX/BOLD": "Ein <b>großer</b> Fisch"})",
         {"Language eo lacks 1 of the English terms: FIX/BYE"}},
        {R"({"FIX/HELLO": "Hallo, {0}!", "FIX/BOLD": "Ein <b>großer</b> Fisch", "FIX/BYE": ""})",
         {"Language eo lacks 1 of the English terms: FIX/BYE"}},
        {R"({"FIX/HELLO": "Hallo!", "FIX/BOLD": "Ein <b>großer</b> Fisch", "FIX/BYE": "Tschüss", "FIX/WAVE": "Winke"})",
         {"terms/eo/fixture: FIX/HELLO holds none where English holds {0}",
          "Language eo has 1 terms that English lacks: FIX/WAVE"}},
        {R"({"FIX/HELLO": "Hallo, {1}!", "FIX/BOLD": "Ein <i>großer</i> Fisch", "FIX/BYE": "Tschüss"})",
         {"FIX/HELLO holds {1} where English holds {0}", "FIX/BOLD holds </i>, <i> where English holds </b>, <b>"}},
        {R"({"FIX/HELLO": "Hallo, {0}! \uE000", "FIX/BOLD": "Ein <b>großer</b> Fisch", "FIX/BYE": "Tschüss"})",
         {"terms/eo/fixture: FIX/HELLO has \"\uE000\" (U+E000), which no typeface can draw"}},
    };
    for (const auto& [german, problems] : cases) {
        MountTerms({{"eo", german}});
        const std::vector<std::string> errors = ContentCheck::Run();
        EXPECT_EQ(errors.size(), problems.size()) << german << testing::PrintToString(errors);
        for (const char* problem : problems) {
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(problem))) << german;
            EXPECT_TRUE(TookError(problem));
        }
        Resources::UnmountAll();
        MountContent();
    }
}

TEST_F(LanguageCheck, ContentLaidOverTheGamesAsksItsTermsOnlyOfItsOwnLanguages) {
    // English alone asks nothing of the game's languages; a language that comes alone answers to all the English.
    MountTerms({});
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
    const auto alone = std::make_shared<MemoryContent>();
    alone->Add("terms", "xx/fixture",
               R"({"FIX/HELLO": "Salut, {0}!", "FIX/BOLD": "Un <b>gros</b> poisson", "FIX/BYE": "Ciao"})");
    Resources::Mount(alone);
    const std::vector<std::string> errors = ContentCheck::Run();
    ASSERT_THAT(errors, testing::ElementsAre(testing::StartsWith("Language xx lacks")));
    EXPECT_THAT(errors[0], testing::Not(testing::HasSubstr("FIX/")));
    EXPECT_TRUE(TookError("Language xx lacks"));
}
