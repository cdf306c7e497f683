/*
 * Holds the content of an event as plain data with defaults, grouped by the part of the game that
 * reads it, along with small queries over those groups. The Describe methods bind the groups to
 * their keys, and the event's own Describe reaches them through its members after the base's
 * fields. The queries read the fields directly and cache nothing, so a changed field shows at
 * once. The Remove and Clear helpers empty a single field and leave related ones alone.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "live/events/LiveEventDefinition.h"
#include "minigames/clam/ClamDialogManager.h"

// A declaration is enough for a return type; code that calls GetEventPearlReward has to include
// the full type.
struct AwardRecord;

/// What one of our live events holds besides its timing: the clam's gift, the prize machine, the pickups that runs
/// spawn, the quest, the colours of its screens and the names of its dressing in the bundle.
class LiveEventDefinitionPelluna : public LiveEventDefinition {
public:
    static constexpr const char* TERM_INTRO = "EVENTS/INTRO";
    static constexpr const char* TERM_OUTRO = "EVENTS/OUTRO";
    static constexpr const char* TERM_CURRENCY = "EVENTS/CURRENCY";

    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    enum class IconName {
        // The rest count up from here, CarnivalIcon being 1 and ThanksgivingIcon 7, so a value
        // inserted in the middle renumbers those after it.
        Default = 0,
        CarnivalIcon,
        ChristmasIcon,
        EasterIcon,
        HalloweenIcon,
        StPatricksIcon,
        SummerIcon,
        ThanksgivingIcon
    };
    // NOLINTEND(readability-identifier-naming)

    struct Clam {
        static constexpr const char* DIALOG_GIFT = "gift";

        /// When a clam dialogue of an event or of the clam challenge comes due.
        enum class ClamTriggerFunction {
            // Values 1 to 8 are compared with triggerValue; INTRO, HIDDEN_OBJECTS_COMPLETE and the
            // three minigame challenge triggers do not read it.
            INTRO = 0,
            SPECIAL_PRIZE_COUNT = 1,
            MAIN_PRIZE_COUNT = 2,
            TIME_FROM_ACTIVATE = 3,
            TIME_TILL_END = 4,
            CURRENCY_BALANCE = 5,
            CURRENCY_TOTAL = 6,
            EVENTCANO_PLAY_COUNT = 7,
            HIDDEN_OBJECTS_FOUND = 8,
            HIDDEN_OBJECTS_COMPLETE = 9,
            MINIGAME_CHALLENGE_SUCCESS = 10,
            MINIGAME_CHALLENGE_COMPLETE = 11,
            MINIGAME_CHALLENGE_ANNOUNCE = 12,
        };

        /// A clam dialogue with the condition of the onboarding point that shows it.
        struct ClamEventDialog {
            void Describe(Fields& fields);
            /// The point's condition: false while neither a live event nor a clam challenge is active.
            bool TriggerFunction() const;
            /// Supported without a table; with one, when every pre-chat line has a translation.
            void SetUpLanguageSupport(const StringTable::MiniTable* stringTable);

            // SetUpLanguageSupport writes its verdict into this dialogue, so the object has to be
            // the one that is later shown, not an earlier copy.
            ClamDialogManager::Dialog dialog;
            // Left at this default, the dialogue is due as soon as an event or a challenge is
            // active.
            ClamTriggerFunction trigger = ClamTriggerFunction::INTRO;
            // Seconds for the two time triggers, a count or an amount of currency for the others
            // that use it.
            int triggerValue = 0;
            bool dontAutoRegister = false;
        };

        void Describe(Fields& fields);

        std::string giftCurrency;
        // Together with giftCurrency this makes up the reward that GetEventPearlReward returns.
        int giftAmount = 0;
        std::vector<ClamEventDialog> dialogs;
        std::vector<ClamDialogManager::DialogRandom> randomDialogs;
        std::string clamAccessory;
    };

    struct PrizeWithFallback {
        void Describe(Fields& fields);
        // Both strings are copied, so changing the clone leaves the original as it was.
        PrizeWithFallback Clone() const { return *this; }

        std::string item;
        std::string fallback;
    };

    struct PrizeMachine {
        void Describe(Fields& fields);
        // A rare prize needs a bonus section to be named; without a rare prize the section may be
        // empty. The main prizes are not looked at.
        bool Validate() const { return rarePrize.item.empty() || !prizeBonusSection.empty(); }
        void RemovePrizeMainSection() { prizeMainSection.clear(); }
        // Clears the name only and keeps the prizes. While a rare prize is set, Validate then
        // returns false.
        void RemovePrizeBonusSection() { prizeBonusSection.clear(); }

        PrizeWithFallback rarePrize;
        // False makes the rare prize a fixed one, as HasFixedRarePrize reports; mainPrizesRestock
        // works the same way for the main prizes.
        bool rareRestocks = false;
        std::vector<PrizeWithFallback> mainPrizes;
        bool mainPrizesRestock = false;
        std::string prizeMainSection;
        std::string prizeBonusSection;
        int price = 10;
        int pricePremium = 10;
        Color wormholeColour{1, 1, 1, 1};
        Color wormholeFrameColour{1, 1, 1, 1};
    };

    struct Collectible {
        void Describe(Fields& fields);

        std::string definition;
        Vec2 intervalSecs{10, 30};
    };

    enum class QuestType { NONE = 0, HIDDEN_OBJECT = 1, MINIGAME_CHALLENGE = 2 };
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class Minigames { Stack = 0, FoodDrop, HackySack, KnifeBall, Memory };

    struct Quest {
        void Describe(Fields& fields);
        /// The id of the quest's minigame.
        std::string MinigameName() const;
        // The type and the target stay, so afterwards HasHiddenObjects is false while
        // GetTotalQuestCollectables still gives the old target.
        void ClearList() { collectibleIDs.clear(); }

        QuestType questTypeEnum = QuestType::NONE;
        Minigames minigameType = Minigames::Stack;
        // Set independently of the length of collectibleIDs; nothing here keeps the two equal.
        int questTarget = 0;
        std::string QuestRewardCurrencyType = "GM";
        int QuestRewardCurrencyAmount = 0;
        bool singleImageOnly = false;
        std::string collectibleIcon;
        std::vector<std::string> collectibleIDs;
    };

    struct AquariumAssets {
        void Describe(Fields& fields);

        std::string skin;
        std::string setPiece;
        std::string emblem;
        std::string camParticle;
    };

    struct EventParticle {
        void Describe(Fields& fields);

        std::string prefab;
        int preAlloc = 1;
        int alloc = 1;
    };

    enum class SpecialOfferType { TAILORED_GEM_OFFER = 0 };

    struct StoreOffers {
        void Describe(Fields& fields);
        bool Validate() const { return true; }
        bool HasSpecialOffer(SpecialOfferType offerType) const;

        // Names of SpecialOfferType values. HasSpecialOffer compares them exactly, including case.
        std::vector<std::string> m_specialOfferTypes;
    };

    void Describe(Fields& fields) override;
    // Implements the base's pure virtual, which lets this class be created. It refuses nothing;
    // the dates have their own check in AreTimesInRange.
    bool Validate() const override { return true; }

    bool HasFixedMainPrizes() const { return !prizeMachine.mainPrizesRestock; }
    bool HasFixedRarePrize() const { return !prizeMachine.rareRestocks; }
    int GetPrizecanoPrice() const { return prizeMachine.price; }
    int GetPrizecanoPricePremium() const { return prizeMachine.pricePremium; }
    Color GetWormholeColour() const { return prizeMachine.wormholeColour; }
    Color GetWormholeFrameColour() const { return prizeMachine.wormholeFrameColour; }
    // The number to be found, not the number of ids listed: a target of 5 with 8 ids gives 5.
    int GetTotalQuestCollectables() const { return quest.questTarget; }
    bool HasHiddenObjects() const;
    bool RequiresUnique(const std::string& id) const;
    AwardRecord GetEventPearlReward() const;

    IconName gameIcon = IconName::Default;
    Clam clam;
    PrizeMachine prizeMachine;
    std::vector<Collectible> collectibles;
    Quest quest;
    // This and the six colours below start as the same opaque mid-grey, so an event has to set
    // them for its text to stand out from its backing.
    Color buttonColor{0.5f, 0.5f, 0.5f, 1};
    Color buttonTextColor{0.5f, 0.5f, 0.5f, 1};
    Color backingColor{0.5f, 0.5f, 0.5f, 1};
    Color recessColor{0.5f, 0.5f, 0.5f, 1};
    Color patternColor{0.5f, 0.5f, 0.5f, 1};
    Color titleColor{0.5f, 0.5f, 0.5f, 1};
    Color textColor{0.5f, 0.5f, 0.5f, 1};
    AquariumAssets aquarium;
    std::vector<EventParticle> particles;
    std::string sound;
    StoreOffers storeOffers;
};
