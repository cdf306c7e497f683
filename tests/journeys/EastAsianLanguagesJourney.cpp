/*
 * Walks a returning player through the home, the collection, the shop, the options, a dialog and
 * the results, once for each pairing of language and screen shape. At each stop a shot is saved
 * and every label on show is measured, so that a text too long for its room fails the test with
 * its path and sizes. The stops share one running game: each has to be closed, and the state it
 * came from reached again, before the next one opens.
 */
#include <fmt/format.h>

#include <tuple>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Screen.h"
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

struct Reader {
    std::string language;
    std::string shape;  ///< Of the screen.
    Screen::Display display;

    // GoogleTest finds this by its name and uses it to show the parameter in its messages, as in
    // "ja 9x20".
    friend void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.language << ' ' << reader.shape; }
};

/// A player who reads Japanese, Korean or Chinese goes round the game's main screens.
class EastAsianLanguagesJourney : public Journey, public testing::WithParamInterface<Reader> {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    // Polled while the game is still starting, when there may be no state machine yet; the empty
    // string then matches no state.
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    // Being in the home state is not enough: a page of the collection is open within that same
    // state, and a transition may still be running.
    static bool AtHome() {
        return Current() == "HOME" && Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    void Boot() {
        // The display is set before the launch, so the game starts up in this shape instead of
        // being resized later.
        SetDisplay(GetParam().display);
        // Keys and values are paired by position: three sessions in total, two pachinko sessions
        // and one achievement toast seen. The onboarding points count as already reached.
        LaunchReturning({{"language", GetParam().language},
                         {"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions", "achievementToastSeen"], "m_values": [3, 2, 1]})"},
                         {"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets",
                                                       "fishSets", "fishPanelAvailable", "profileScreen"]})"}});
        WaitUntil(AtHome, 60);
        RunSeconds(1);
    }
    void Shoot(const std::string& screen) {
        RunSeconds(0.5);
        // A Japanese reader on the default display gets "languages/ja/9x16/home" for the home.
        Screenshot(fmt::format("languages/{}/{}/{}", GetParam().language, GetParam().shape, screen));
        ExpectReadableLabels(screen);
    }
    /// Labels shrink to fit their room; one that had to shrink far, breaks a word across lines, or spills out of
    /// its rectangle holds a text too long for the screen in this language.
    static void ExpectReadableLabels(const std::string& screen) {
        std::string cramped;
        Visit(Scene::Roots(), [&](SceneObject& object) {
            const Ref<Label> label = object.GetComponent<Label>();
            // Labels that are disabled, empty or not shown are passed over, since nobody can read
            // them.
            if (!label || !label->Enabled() || label->Text().empty() || !InterfaceSight::IsShown(&object)) return;
            const TextLayout& layout = label->Layout();
            const Vec2 room = label->RectTransform()->Size();
            const Vec2 used = layout.Max() - layout.Min();
            // A side with no size is not judged. Otherwise the width may run over by 1 and the
            // height by a quarter plus 1: in a room of 200 by 40, a text may take up to 201 by 51.
            const bool spills = (room.x > 0 && used.x > room.x + 1) || (room.y > 0 && used.y > room.y * 1.25f + 1);
            // A label set to size 40 counts as cramped once its layout falls below 24.
            if (layout.FontSize() < label->FontSize() * 0.6f || spills || layout.SplitsWord()) {
                cramped += fmt::format("\n  {} ({:.0f} of {:.0f}, {:.0f}x{:.0f} in {:.0f}x{:.0f}): {}", object.Path(),
                                       layout.FontSize(), label->FontSize(), used.x, used.y, room.x, room.y,
                                       label->Text());
            }
        });
        // Checked once after the whole walk, so a single failure lists every cramped label on the
        // screen.
        EXPECT_TRUE(cramped.empty()) << screen << " in " << Localisation::LanguageCode() << ":" << cramped;
    }
    template <class F>
    static void Visit(const std::vector<SceneObject*>& objects, const F& visit) {
        for (SceneObject* object : objects) {
            // An inactive object hides all that is below it, so its children are skipped with it.
            if (!object->ActiveSelf()) continue;
            visit(*object);
            Visit(object->Children(), visit);
        }
    }
};

}  // namespace

TEST_P(EastAsianLanguagesJourney, EveryMainScreenReadsInTheLanguage) {
    Boot();
    // An assertion, because the shots and measurements that follow would say nothing about this
    // language if another were in use.
    ASSERT_EQ(Localisation::LanguageCode(), GetParam().language);
    Shoot("home");

    // Enough of everything that each page of the collection opens.
    for (const char* item : {"koiGold", "koiSnow", "crabRed", "pufferSun", "jellyMoon", "anglerLantern", "pipeBend",
                             "pipeArch", "coralFan", "shipWheel", "toyTop", "zoneReef"}) {
        Game::Inventory()->AwardItem(item);
    }
    for (int i = 0; i < 20; ++i) Game::Achievements()->OnCustomUnlock(Type::CUSTOM_DECO_POP, 1);
    // Turned on its side the aquarium has already told of an achievement, so the toast may be behind us.
    for (int frame = 0; frame < 180 && !Home()->UiHome()->IsAchievementToastShowing(); ++frame) RunFrames(1);
    // The toast is optional here: three seconds without one, 180 frames, skips the shot and does
    // not fail the test.
    if (Home()->UiHome()->IsAchievementToastShowing()) Shoot("achievementToast");
    // A toast still up would end up in the shots of the pages that follow.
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
        // Both halves are needed: the mode has to have left NORMAL, and the move to the page has
        // to be over.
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
    // Up to six passes, a second apart. A pass without the prompt only waits, and reaching the
    // settled home ends the loop early.
    for (int awards = 0; awards < 6 && !AtHome(); ++awards) {
        if (IsVisible("tapToContinue")) TapAt(At(0.5f, 0.3f));
        RunSeconds(1);
    }
    // The shop comes back by itself after the unwrapping, and has to be there before its close
    // button is tapped.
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
    // Back closes only the language panel; the options are still beneath it and need their own tap
    // to close.
    PressBack();
    WaitFor("optionsScreen/close");
    Tap("optionsScreen/close");
    WaitUntil(AtHome, 30);

    Game::Ui()->DialogManager().ShowDialogYesNo("Orvex/QUIT_TITLE", "Orvex/QUIT_MSG", {});
    WaitFor("dialog");
    Shoot("quitDialog");
    PressBack();
    WaitUntilGone("dialog");

    // Goes straight to the results without playing a run, then waits until the continue button can
    // be tapped, so the shot shows the finished screen.
    Game::State()->SwitchState("RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    RunFrames(30);
    Shoot("results");
}

// 1080 by 2400 is the 9:20 shape, and 960 by 540 is 16:9 on its side. A reader given {} keeps the
// default display.
constexpr Screen::Display TALL{.width = 1080, .height = 2400, .dpi = 400, .fullScreen = true};
constexpr Screen::Display WIDE{.width = 960, .height = 540, .orientation = DeviceOrientation::LANDSCAPE_LEFT};

INSTANTIATE_TEST_SUITE_P(Languages, EastAsianLanguagesJourney,
                         testing::Values(Reader{"ja", "9x16", {}}, Reader{"ja", "9x20", TALL}, Reader{"ja", "landscape", WIDE},
                                         Reader{"ko", "9x16", {}}, Reader{"zh", "9x16", {}}, Reader{"zh-TW", "9x16", {}}),
                         [](const testing::TestParamInfo<Reader>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the hyphen goes: "zh-TW" with "9x16" becomes "zhTW9x16".
                             // The shape keeps the three Japanese entries apart, as names must be
                             // unique.
                             std::string name = info.param.language + info.param.shape;
                             std::erase(name, '-');
                             return name;
                         });
