#include "live/events/LiveEventDefinitionPelluna.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/localisation/StringTable.h"

void LiveEventDefinitionPelluna::Quest::Describe(Fields& fields) {
    fields("questTypeEnum", questTypeEnum);
    fields("minigameType", minigameType);
    fields("questTarget", questTarget);
    fields("QuestRewardCurrencyType", QuestRewardCurrencyType);
    fields("QuestRewardCurrencyAmount", QuestRewardCurrencyAmount);
    fields("singleImageOnly", singleImageOnly);
    fields("collectibleIcon", collectibleIcon);
    fields("collectibleIDs", collectibleIDs);
}

std::string LiveEventDefinitionPelluna::Quest::MinigameName() const {
    return EnumTable::Of<Minigames>().NameOf(static_cast<int64_t>(minigameType));
}

void LiveEventDefinitionPelluna::Clam::ClamEventDialog::Describe(Fields& fields) {
    fields("dialog", dialog);
    fields("trigger", trigger);
    fields("triggerValue", triggerValue);
    fields("dontAutoRegister", dontAutoRegister);
}

bool LiveEventDefinitionPelluna::Clam::ClamEventDialog::TriggerFunction() const {
    using Trigger = ClamTriggerFunction;
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    const bool challengeActive = challenges && challenges->HasActiveClamChallange();
    // PENDING: a current live event also lets its dialogues come due, and the tests 1 to 9 read it, with live events.
    if (!challengeActive) return false;
    switch (trigger) {
        case Trigger::INTRO:
        case Trigger::MINIGAME_CHALLENGE_ANNOUNCE: return true;
        case Trigger::MINIGAME_CHALLENGE_SUCCESS: return challenges->HasSuccessfullyCompletedChallenge();
        case Trigger::MINIGAME_CHALLENGE_COMPLETE: return challenges->HasMinigameChallengeEnded();
        case Trigger::SPECIAL_PRIZE_COUNT:
        case Trigger::MAIN_PRIZE_COUNT:
        case Trigger::TIME_FROM_ACTIVATE:
        case Trigger::TIME_TILL_END:
        case Trigger::CURRENCY_BALANCE:
        case Trigger::CURRENCY_TOTAL:
        case Trigger::EVENTCANO_PLAY_COUNT:
        case Trigger::HIDDEN_OBJECTS_FOUND:
        case Trigger::HIDDEN_OBJECTS_COMPLETE: return false;
    }
    Logging::LogError("Unhandled Dialog Trigger {}", static_cast<int>(trigger));
    return false;
}

void LiveEventDefinitionPelluna::Clam::ClamEventDialog::SetUpLanguageSupport(const StringTable::MiniTable* stringTable) {
    bool supported = true;
    if (stringTable) {
        const std::string language = StringTable::GetLanguageCode();
        for (const ClamDialogManager::DialogLine& line : dialog.preChat) {
            if (!stringTable->HasTranslation(line.line, language)) supported = false;
        }
    }
    dialog.currentLanguageSupported = supported;
}
