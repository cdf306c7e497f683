#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/text/Localisation.h"
#include "minigames/clam/ClamDialogManager.h"
#include "support/EngineTest.h"

namespace {

using ClamDialogTest = EngineTest;
using Line = ClamDialogManager::DialogLine;

/// The lines that the clam types out: all but its pauses and its slideshows.
std::vector<std::string> SpokenTerms(const std::vector<Line>& lines) {
    std::vector<std::string> terms;
    for (const Line& line : lines) {
        if (line.line != "<pause>" && !line.line.starts_with("slideshow:")) terms.push_back(line.line);
    }
    return terms;
}

}  // namespace

// A line is a term, and the content check cannot tell a term from a pause: a mistyped one would show in the bubble as
// its key.
TEST_F(ClamDialogTest, EveryLineTheClamSaysHasItsText) {
    const Ref<ClamDialogManager> clam = Resources::Require<ClamDialogManager>("clamDialogs");
    std::vector<std::string> terms;
    const auto add = [&terms](const std::vector<Line>& lines) {
        const std::vector<std::string> spoken = SpokenTerms(lines);
        terms.insert(terms.end(), spoken.begin(), spoken.end());
    };
    for (const ClamDialogManager::Dialog& dialog : clam->OnboardingDialogs()) add(dialog.preChat), add(dialog.postChat);
    for (const auto* list :
         {&clam->RandomDialogs(), &clam->RandomOuchDialogs(), &clam->RandomLeagueRolloverDialogs()}) {
        EXPECT_FALSE(list->empty());
        for (const ClamDialogManager::DialogRandom& chat : *list) {
            EXPECT_FALSE(SpokenTerms(chat.lines).empty()) << chat.id << " says nothing";
            add(chat.lines);
        }
    }
    for (const std::string& term : terms) EXPECT_TRUE(Localisation::HasTerm(term)) << term;
}
