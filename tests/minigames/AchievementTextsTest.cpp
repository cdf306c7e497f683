#include "engine/assets/Resources.h"
#include "engine/text/Localisation.h"
#include "minigames/achievements/AchievementManager.h"
#include "support/EngineTest.h"

// The words of the achievements as the collection shows them, with their target put in.

namespace {

using AchievementTextsTest = EngineTest;

}  // namespace

// An achievement of one thing asks for it in the singular ("Complete a fish mission"), never as "Complete 1 fish
// missions": its description takes no count, in any language.
TEST_F(AchievementTextsTest, AnAchievementOfOneThingAsksForItInTheSingular) {
    const Ref<AchievementManager> achievements = Resources::Require<AchievementManager>("achievements");
    int ofOne = 0;
    for (const AchievementDefinition& definition : achievements->Definitions()) {
        if (definition.TargetProgress() != 1) continue;
        ++ofOne;
        for (const std::string& language : Localisation::LanguageCodes()) {
            Localisation::SetLanguageCode(language);
            const std::string text = Localisation::Translate(definition.Description());
            EXPECT_EQ(text.find("{0}"), std::string::npos)
                << language << " " << definition.Description() << ": " << text;
        }
    }
    Localisation::SetLanguageCode(Localisation::FALLBACK_LANGUAGE);
    EXPECT_GT(ofOne, 3) << "the collection has achievements of one thing";
}
