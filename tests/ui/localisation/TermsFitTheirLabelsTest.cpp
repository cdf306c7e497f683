#include <regex>

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Localisation.h"
#include "engine/text/WorldLabel.h"
#include "journeys/harness/InterfaceSight.h"
#include "support/EngineTest.h"

// Every term in every language, laid out in the rectangles that the templates give the labels that show it. The
// journeys of the language tour see texts on the screens themselves; this sees the rest, and each of a family of texts
// that the game picks one of at a time.

namespace {

using TermsFitTheirLabelsTest = EngineTest;

/// A label that shows one of the terms that match, picked by the game as it goes. The first name of its path may be
/// that of any object of the template.
struct TermFamily {
    const char* templateName;
    const char* label;
    const char* terms;
};

const TermFamily FAMILIES[] = {
    {"achievementRow", "title", R"(^ACHIEVEMENTS/\w+_TITLE$)"},
    {"achievementRow", "description", R"(^ACHIEVEMENTS/\w+_DESC$)"},
    {"gifts/giftingPanelThankYou", "photo/caption", R"(^GAME/THANK_YOU_LETTER_PHOTO_\d+$)"},
    {"home/homeScreen", "clamPanel/chat/bubble/text", R"(^CLAM/)"},
    {"home/homeScreen", "mainButtons/refreshTimeDescription", R"(^GAME/PRIZE_REFRESH_(TIME|SOON)$)"},
    {"mission", "card/objective", R"(^MISSIONS/)"},
    {"credits/creditsScreen", "line/text", R"(^CREDITS/)"},
    {"zoneCard", "name", R"(^ITEMS/ZONE[A-Z]+$)"},
    {"powerupCard", "name", R"(^ITEMS/POWERUP[A-Z]+$)"},
    {"powerupCard", "description", R"(^ITEMS/POWERUP[A-Z]+_DESC$)"},
    {"kit/dialog", "title/titleText", R"(^SAVE/\w+_TITLE$)"},
    {"kit/dialog", "panel/body", R"(^SAVE/\w+_BODY$)"},
};

Ref<Label> FindLabel(const TermFamily& family) {
    const std::string_view path = family.label;
    const size_t slash = path.find('/');
    Ref<SceneObject> found =
        Resources::Require<SceneObject>(family.templateName)->FindDescendant(path.substr(0, slash));
    if (found && slash != path.npos) found = found->Find(path.substr(slash + 1));
    return found ? found->GetComponent<Label>() : nullptr;
}

std::vector<std::string> EnglishTerms() {
    std::vector<std::string> terms;
    for (const std::string& name : Resources::Names("terms", std::string(Localisation::FALLBACK_LANGUAGE) + "/")) {
        const std::optional<Json> table = Json::Parse(Resources::Find("terms", name)->Read());
        for (const auto& [term, text] : table->Members()) {
            if (term.find('#') == std::string::npos) terms.push_back(term);  // Not a translator's note.
        }
    }
    return terms;
}

void ExpectHeld(const std::string& language, const std::string& where, const Label& label) {
    if (const std::optional<std::string> spill = InterfaceSight::Spill(label)) {
        ADD_FAILURE() << language << " " << where << ": " << *spill;
    }
}

}  // namespace

TEST_F(TermsFitTheirLabelsTest, EveryTermThatATemplateNamesFitsItsLabelInEveryLanguage) {
    for (const std::string& language : Localisation::LanguageCodes()) {
        Localisation::SetLanguageCode(language);
        for (const std::string& name : Resources::Names("template")) {
            const Ref<SceneObject> root = Resources::Load<SceneObject>(name);
            if (!root) continue;
            for (const Ref<Label>& label : root->GetComponentsInChildren<Label>(true)) {
                if (!label->Term().empty()) ExpectHeld(language, name, *label);
            }
        }
    }
}

TEST_F(TermsFitTheirLabelsTest, EachTextThatTheGamePicksFitsTheLabelThatShowsItInEveryLanguage) {
    const std::vector<std::string> terms = EnglishTerms();
    for (const TermFamily& family : FAMILIES) {
        const Ref<Label> label = FindLabel(family);
        ASSERT_TRUE(label) << family.templateName << " has no label " << family.label;
        const std::regex pattern(family.terms);
        int shown = 0;
        for (const std::string& term : terms) {
            if (!std::regex_search(term, pattern)) continue;
            ++shown;
            label->SetTerm(term);
            for (const std::string& language : Localisation::LanguageCodes()) {
                Localisation::SetLanguageCode(language);
                ExpectHeld(language, family.templateName, *label);
            }
        }
        EXPECT_GT(shown, 1) << "no terms match " << family.terms;
    }
}

TEST_F(TermsFitTheirLabelsTest, TheClamsNameFitsItsPlaqueInEveryLanguage) {
    // Letters 0.32 units tall are some 26 of the interface's on the home screen; under 0.3 they are hard to read.
    constexpr float SMALLEST_READABLE = 0.3f;
    const Ref<WorldLabel> name =
        Resources::Require<SceneObject>("characters/clam")->Find("labels/plaque/name")->GetComponent<WorldLabel>();
    ASSERT_GE(name->FontSize(), SMALLEST_READABLE);
    for (const std::string& language : Localisation::LanguageCodes()) {
        Localisation::SetLanguageCode(language);
        EXPECT_LE(name->PreferredSize().x * SMALLEST_READABLE / name->FontSize(), name->Box().x)
            << language << ": " << name->Text();
    }
}
