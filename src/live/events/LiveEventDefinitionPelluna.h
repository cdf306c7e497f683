#pragma once

#include <string>
#include <vector>

#include "minigames/clam/ClamDialogManager.h"

namespace StringTable {
struct MiniTable;
}

/// The minigames that a quest can name. A member's name is its minigame's id.
enum class Minigames { Stack = 0, FoodDrop = 1, HackySack = 2, KnifeBall = 3, Memory = 4 };

/// The game's side of a live event's definition.
// PENDING: the rest of the definition (the prize machine, collectibles, dressing, offers and its string table), with
// live events. What stands here is shared with the clam challenge.
class LiveEventDefinitionPelluna {
public:
    /// A goal: hidden objects to find, or a minigame score to reach, and what it pays.
    struct Quest {
        enum class QuestType { NONE = 0, HIDDEN_OBJECT = 1, MINIGAME_CHALLENGE = 2 };

        void Describe(Fields& fields);
        /// The id of the quest's minigame.
        std::string MinigameName() const;
        void ClearList() { collectibleIDs.clear(); }

        QuestType questTypeEnum = QuestType::NONE;
        Minigames minigameType = Minigames::Stack;
        int questTarget = 0;
        std::string QuestRewardCurrencyType = "GM";
        int QuestRewardCurrencyAmount = 0;
        bool singleImageOnly = false;
        std::string collectibleIcon;
        std::vector<std::string> collectibleIDs;
    };

    struct Clam {
        /// When a clam dialogue of an event or of the clam challenge comes due.
        enum class ClamTriggerFunction {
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

            ClamDialogManager::Dialog dialog;
            ClamTriggerFunction trigger = ClamTriggerFunction::INTRO;
            int triggerValue = 0;
            bool dontAutoRegister = false;
        };
    };
};
