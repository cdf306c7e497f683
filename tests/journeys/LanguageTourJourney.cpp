#include <map>
#include <string>
#include <vector>

#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/shop/UIShop.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/text/Localisation.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "platform/consent/ConsentService.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"

namespace {

using HomeState = GameStateHome::HomeState;

/// A returning player who has the shop, the decorations and the fish page, in a language chosen earlier.
class LanguageTourJourney : public Journey, public testing::WithParamInterface<std::string> {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static bool AtHome() {
        return Current() == "HOME" && Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    /// Back in free play, the clam may first have a lesson or two for a player with this many fish.
    void BackInFreePlay() {
        for (int lessons = 0; lessons < 5; ++lessons) {
            WaitUntil([] { return AtHome() || IsVisible("homeScreen/clamPanel/chat/bubble"); });
            if (AtHome()) break;
            HearOutTheClam();
        }
        WaitUntil(AtHome);
    }
    void Boot() {
        LaunchReturning({
            {"language", GetParam()},
            {"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions"], "m_values": [3, 2]})"},
            {"ONBOARDING",
             R"({"points": ["firstStartup", "pressGo", "shopAvailable", "decoPanelAvailable", "decoSets", "fishSets", "fishPanelAvailable", "mailboxAppear", "mailboxTutorial"]})"},
        });
        WaitUntil(AtHome, 60);
    }
    /// The fish page, with the card of that fish open.
    void OpenFishCard(const std::string& itemId) {
        Game::Inventory()->AwardItem(itemId);
        Home()->FishFormation()->InitPlaceholders(Home()->GetAquarium());
        Home()->FishFormation()->EnterFromMenu();
        Home()->UIToFishSelect();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
        Ref<Fish> chosen;
        WaitUntil([&] {
            for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
                if (EntityExtensions::NotNullOrDespawned(fish) && fish->GetItem() && fish->GetItem()->ItemId == itemId)
                    chosen = fish;
            }
            return static_cast<bool>(chosen);
        });
        Home()->SelectFish(chosen, false, false);
        WaitUntil([] { return Game::Ui()->ItemCardFish()->IsOn(); });
    }
    /// Edit mode, with the card of the first decoration of the reef garden open.
    void OpenDecorationCard() {
        Game::Inventory()->AwardItem("coralFan", 2);
        Home()->UIToEditMode();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
        const Ref<UICollectionPanel> collection = Home()->UiHome()->CollectionPanel();
        for (int i = 0; i < 8 && Home()->LastBrowsedSet()->Id() != "reefGarden"; ++i) collection->OnClickedNextItem();
        RunSeconds(1);
        for (const Ref<UIDecoButton>& stack : collection->DecoPanel()->StackButtons()) {
            if (stack->CurrentItem()->ItemId == "coralFan") TapAt(stack->Rect()->ScreenRect().Center());
        }
        WaitUntil([] { return Game::Ui()->ItemCardDeco()->IsOn(); });
    }
    /// Every item of the class on the open card, each looked over for text that spills; the one with the longest
    /// description is pictured last.
    template <class Card>
    void EachOnCard(const Ref<Card>& card, const std::string& itemClass) {
        RunSeconds(1);
        const CatalogItemList& items = Game::Inventory()->GetCatalogItemsByClass(itemClass);
        ASSERT_FALSE(items.empty()) << itemClass;
        const CatalogItemDefinition* longest = items.front();
        for (const CatalogItemDefinition* item : items) {
            Game::Inventory()->AwardItem(item->ItemId);
            card->SetInfo(Game::Inventory()->GetOwnedItemById(item->ItemId));
            RunFrames(1);
            EXPECT_EQ(InterfaceSight::SpillingLabels(), std::vector<std::string>{})
                << "on the card of " << item->ItemId;
            // The field that the player may rename it in holds its whole name.
            EXPECT_EQ(TextOf(card->Owner()->Name() + "/nameField/text"), Localisation::Translate(item->DisplayName));
            if (Localisation::Translate(item->Description).size() >
                Localisation::Translate(longest->Description).size())
                longest = item;
        }
        card->SetInfo(Game::Inventory()->GetOwnedItemById(longest->ItemId));
        RunFrames(2);
        Screenshot("languages/" + GetParam() + "/longest/" + itemClass);
    }

    /// Settles for a moment, saves a picture to look at, and lists any text that spills out of its label and any
    /// English left on the screen. The list of languages names each in its own, English too.
    void Look(const std::string& screen, bool allEnglishIsLeftOver = true) {
        RunSeconds(1);
        Screenshot("languages/" + GetParam() + "/" + screen);
        EXPECT_EQ(InterfaceSight::SpillingLabels(), std::vector<std::string>{}) << "on " << screen;
        if (allEnglishIsLeftOver) EXPECT_EQ(EnglishShown(), std::vector<std::string>{}) << "on " << screen;
    }

    /// The labels in view that show an English text which the language words otherwise: text that the code set
    /// from English, or a term looked up before the language was chosen.
    static std::vector<std::string> EnglishShown() {
        static const std::map<std::string, std::string> english = EnglishTexts();
        std::vector<std::string> shown;
        for (const Ref<Label>& label : Scene::FindComponents<Label>()) {
            if (!InterfaceSight::IsShown(label->Owner())) continue;
            const auto found = english.find(label->Text());
            if (found != english.end() && Localisation::Translate(found->second) != found->first) {
                shown.push_back(label->Owner()->Name() + ": " + found->first);
            }
        }
        return shown;
    }
    /// English text to its term.
    static std::map<std::string, std::string> EnglishTexts() {
        std::map<std::string, std::string> texts;
        for (const std::string& name : Resources::Names("terms", std::string(Localisation::FALLBACK_LANGUAGE) + "/")) {
            const std::optional<Json> table = Json::Parse(Resources::Find("terms", name)->Read());
            if (!table || !table->IsObject()) continue;
            for (const auto& [term, text] : table->Members()) {
                if (text.IsString() && !text.AsString().empty()) texts.try_emplace(text.AsString(), term);
            }
        }
        return texts;
    }
};

}  // namespace

TEST_P(LanguageTourJourney, TheMainScreensAndADialogSpeakTheChosenLanguage) {
    Boot();
    ASSERT_EQ(Localisation::LanguageCode(), GetParam());
    Look("home");
    // The same button names the clam's challenge while one is on.
    const Ref<Label> events = Find("homeScreen/events/label")->GetComponent<Label>();
    events->SetTerm("GAME/EVENT_TITLE_CHALLENGE");
    EXPECT_EQ(InterfaceSight::SpillingLabels(), std::vector<std::string>{}) << "on the challenge's button";
    events->SetTerm("GAME/EVENT_TITLE");

    // The options, and the list of languages.
    WaitUntil([] { return !Find("homeScreen/topBar/options")->GetComponent<UIButtonPelluna>()->IsDisabled(); });
    Tap("homeScreen/topBar/options");
    WaitFor("optionsScreen/close");
    Look("options");
    Tap("optionsScreen/language");
    WaitFor("languagePanel/en");
    Look("languages", false);
    PressBack();
    WaitFor("optionsScreen/close");
    Tap("optionsScreen/close");
    WaitUntil(AtHome);

    // The decorations of a set, and the card of a fish with its ancestor.
    Game::Inventory()->AwardItem("coralFan", 2);
    Home()->UIToEditMode();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
    Look("decorations");
    Home()->UIEndEditMode();
    WaitUntil(AtHome);
    OpenFishCard("pufferBerry");
    EXPECT_NE(TextOf("fishCard/ancestor").find(Localisation::Translate("ANCESTORS/PUFFERBERRY")), std::string::npos);
    Look("fishCard");
    Home()->UICloseFishSelect();
    WaitUntil([] { return !Game::Ui()->ItemCardFish()->IsOn(); });
    BackInFreePlay();

    // The achievements, every row of them, and the player's travels.
    Home()->UIToAchievement();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::ACHIEVEMENT && !Home()->IsInTransition(); });
    Look("achievements");
    Home()->UIEndAchievementMode();
    WaitUntil(AtHome);
    Home()->UIToProfile();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::PROFILE && !Home()->IsInTransition(); });
    Look("profile");
    Home()->UIEndProfileMode();
    WaitUntil(AtHome);

    // The shop, and the dialog that asks before a pack is bought.
    Tap("homeScreen/shop");
    WaitUntil([] { return Current() == "SHOP"; });
    const Ref<UIShop> shop = Game::State()->GetState<GameStateShop>()->UIShop();
    WaitUntil([&] { return shop->IsSettled(); }, 10);
    Look("shop");
    Tap(shop->CoinButtons().front()->Owner());
    WaitFor("dialogPurchase/ok");
    EXPECT_EQ(TextOf("dialogPurchase/titleText"),
              Localisation::Translate(shop->CoinButtons().front()->Item()->DisplayName));
    Look("purchaseDialog");
    Tap("dialogPurchase/no");
    WaitUntilGone("dialogPurchase");
    PressBack();
    WaitUntil(AtHome);

    // The results of a run.
    Game::Inventory()->AddSessionCurrency(37);
    Game::State()->SwitchState("RESULTS");
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    Look("results");
}

TEST_P(LanguageTourJourney, EveryFishAndDecorationCardHoldsItsWords) {
    Boot();
    OpenFishCard("koiBlue");
    EachOnCard(Game::Ui()->ItemCardFish(), "fish");
    Home()->UICloseFishSelect();
    WaitUntil([] { return !Game::Ui()->ItemCardFish()->IsOn(); });
    BackInFreePlay();
    OpenDecorationCard();
    EachOnCard(Game::Ui()->ItemCardDeco(), "aquariumDeco");
}

TEST_P(LanguageTourJourney, TheFirstStartsAgeQuestionAndPrivacyChoiceSpeakTheChosenLanguage) {
    // A first start where the law asks for both, by a player who chose the language on an earlier device.
    ConsentService::Instance().SetGdprOverride(true);
    LaunchReturning({{"language", GetParam()}, {CONSENT_KEY, std::string(NEVER_ASKED)}});
    WaitFor("ageGateInitial/slider");
    RunSeconds(0.6);
    const Rect track = Find("ageGateInitial/slider")->GetComponent<RectTransform>()->ScreenRect();
    Press({track.x + track.width * 0.5f, track.Center().y});
    Release();
    Look("ageGate");
    Tap("ageGateInitial/ok");
    WaitFor("form/ok");
    Look("privacyForm");
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, LanguageTourJourney,
                         testing::Values("en", "de", "es", "fr", "it", "pt", "ru", "ja", "ko", "zh", "zh-TW"));
