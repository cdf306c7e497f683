#include <fmt/format.h>

#include <tuple>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/Scene.h"
#include "engine/text/Localisation.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/UI.h"

namespace {

using HomeState = GameStateHome::HomeState;
using Type = AchievementDefinition::ACHIEVEMENT_TYPE;

/// A player who reads Japanese, Korean or Chinese goes round the game's main screens.
class EastAsianLanguagesJourney : public Journey, public testing::WithParamInterface<std::string> {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static bool AtHome() {
        return Current() == "HOME" && Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot() {
        LaunchReturning({{"language", GetParam()},
                         {"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions", "achievementToastSeen"], "m_values": [3, 2, 1]})"},
                         {"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets",
                                                       "fishSets", "fishPanelAvailable", "profileScreen"]})"}});
        WaitUntil(AtHome, 60);
        RunSeconds(1);
    }
    void Shoot(const std::string& screen) {
        RunSeconds(0.5);
        Screenshot(fmt::format("languages/{}/{}", GetParam(), screen));
        ExpectReadableLabels(screen);
    }
    /// Labels shrink to fit their room; one that had to shrink far, breaks a word across lines, or spills out of
    /// its rectangle holds a text too long for the screen in this language.
    static void ExpectReadableLabels(const std::string& screen) {
        std::string cramped;
        Visit(Scene::Roots(), [&](SceneObject& object) {
            const Ref<Label> label = object.GetComponent<Label>();
            if (!label || !label->Enabled() || label->Text().empty() || !InterfaceSight::IsShown(&object)) return;
            const TextLayout& layout = label->Layout();
            const Vec2 room = label->RectTransform()->Size();
            const Vec2 used = layout.Max() - layout.Min();
            const bool spills = (room.x > 0 && used.x > room.x + 1) || (room.y > 0 && used.y > room.y * 1.25f + 1);
            if (layout.FontSize() < label->FontSize() * 0.6f || spills || layout.SplitsWord()) {
                cramped += fmt::format("\n  {} ({:.0f} of {:.0f}, {:.0f}x{:.0f} in {:.0f}x{:.0f}): {}", object.Path(),
                                       layout.FontSize(), label->FontSize(), used.x, used.y, room.x, room.y,
                                       label->Text());
            }
        });
        EXPECT_TRUE(cramped.empty()) << screen << " in " << Localisation::LanguageCode() << ":" << cramped;
    }
    template <class F>
    static void Visit(const std::vector<SceneObject*>& objects, const F& visit) {
        for (SceneObject* object : objects) {
            if (!object->ActiveSelf()) continue;
            visit(*object);
            Visit(object->Children(), visit);
        }
    }
};

}  // namespace

TEST_P(EastAsianLanguagesJourney, EveryMainScreenReadsInTheLanguage) {
    Boot();
    ASSERT_EQ(Localisation::LanguageCode(), GetParam());
    Shoot("home");

    // Enough of everything that each page of the collection opens.
    for (const char* item : {"koiGold", "koiSnow", "crabRed", "pufferSun", "jellyMoon", "anglerLantern", "pipeBend",
                             "pipeArch", "coralFan", "shipWheel", "toyTop", "zoneReef"}) {
        Game::Inventory()->AwardItem(item);
    }
    for (int i = 0; i < 20; ++i) Game::Achievements()->OnCustomUnlock(Type::CUSTOM_DECO_POP, 1);
    WaitUntil([] { return Home()->UiHome()->IsAchievementToastShowing(); }, 3);
    Shoot("achievementToast");
    WaitUntil([] { return !Home()->UiHome()->IsAchievementToastShowing(); }, 10);

    // Each page of the collection, opened as its tab would.
    const std::tuple<const char*, void (GameStateHome::*)(), void (GameStateHome::*)()> pages[] = {
        {"fish", &GameStateHome::UIToFishSelect, &GameStateHome::UICloseFishSelect},
        {"decorations", &GameStateHome::UIToEditMode, &GameStateHome::UIEndEditMode},
        {"album", &GameStateHome::UIToProfile, &GameStateHome::UIEndProfileMode},
        {"achievements", &GameStateHome::UIToAchievement, &GameStateHome::UIEndAchievementMode},
    };
    for (const auto& [page, open, close] : pages) {
        (Home().Get()->*open)();
        WaitUntil([] { return Home()->GetCurrentHomeState() != HomeState::NORMAL && !Home()->IsInTransition(); });
        RunSeconds(1);
        Shoot(std::string("collection-") + page);
        (Home().Get()->*close)();
        WaitUntil(AtHome, 30);
    }

    Tap("homeScreen/shop");
    WaitUntil([] { return Current() == "SHOP"; });
    RunSeconds(3);
    Shoot("shop");
    // The free special takes the player home to unwrap it.
    Tap("shopScreen/screen/panel/list/rows/specials/shopItem");
    WaitUntil([] { return Current() == "HOME"; }, 10);
    WaitUntil([] { return IsVisible("tapToContinue"); }, 10);
    Shoot("award");
    for (int awards = 0; awards < 6 && !AtHome(); ++awards) {
        if (IsVisible("tapToContinue")) TapAt(At(0.5f, 0.3f));
        RunSeconds(1);
    }
    WaitUntil([] { return Current() == "SHOP"; }, 10);
    RunSeconds(1);
    Tap("shopScreen/screen/panel/close");
    WaitUntil(AtHome, 30);

    Tap("homeScreen/topBar/options");
    WaitFor("optionsScreen/close");
    Shoot("options");
    Tap("optionsScreen/language");
    WaitFor("languagePanel/en");
    Shoot("languages");
    PressBack();
    WaitFor("optionsScreen/close");
    Tap("optionsScreen/close");
    WaitUntil(AtHome, 30);

    Game::Ui()->DialogManager().ShowDialogYesNo("Orvex/QUIT_TITLE", "Orvex/QUIT_MSG", {});
    WaitFor("dialog");
    Shoot("quitDialog");
    PressBack();
    WaitUntilGone("dialog");

    Game::State()->SwitchState("RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    RunFrames(30);
    Shoot("results");
}

INSTANTIATE_TEST_SUITE_P(Languages, EastAsianLanguagesJourney, testing::Values("ja", "ko", "zh", "zh-TW"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });
