/*
 * Binds the event's own content to its keys and answers questions about it, above all whether a
 * clam dialogue is due. A dialogue carries a trigger and a threshold, which are compared with live
 * figures from the running event or the clam challenge each time the condition is asked, so no
 * progress is stored in the definition. Language support is different: it is worked out once per
 * call and kept in the dialogue, so it has to be set up again when the language or the table
 * changes.
 */
#include "live/events/LiveEventDefinitionPelluna.h"

#include <algorithm>

#include "economy/inventory/AwardRecord.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/localisation/StringTable.h"

void LiveEventDefinitionPelluna::Clam::Describe(Fields& fields) {
    fields("giftCurrency", giftCurrency);
    fields("giftAmount", giftAmount);
    fields("dialogs", dialogs);
    fields("randomDialogs", randomDialogs);
    fields("clamAccessory", clamAccessory);
}

void LiveEventDefinitionPelluna::PrizeWithFallback::Describe(Fields& fields) {
    fields("item", item);
    fields("fallback", fallback);
}

void LiveEventDefinitionPelluna::PrizeMachine::Describe(Fields& fields) {
    fields("rarePrize", rarePrize);
    fields("rareRestocks", rareRestocks);
    fields("mainPrizes", mainPrizes);
    fields("mainPrizesRestock", mainPrizesRestock);
    fields("prizeMainSection", prizeMainSection);
    fields("prizeBonusSection", prizeBonusSection);
    fields("price", price);
    fields("pricePremium", pricePremium);
    fields("wormholeColour", wormholeColour);
    fields("wormholeFrameColour", wormholeFrameColour);
}

void LiveEventDefinitionPelluna::Collectible::Describe(Fields& fields) {
    fields("definition", definition);
    fields("intervalSecs", intervalSecs);
}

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
    // The name is looked up by the enumerator's number, so the enum and its name table have to
    // agree.
    return EnumTable::Of<Minigames>().NameOf(static_cast<int64_t>(minigameType));
}

void LiveEventDefinitionPelluna::AquariumAssets::Describe(Fields& fields) {
    fields("skin", skin);
    fields("setPiece", setPiece);
    fields("emblem", emblem);
    fields("camParticle", camParticle);
}

void LiveEventDefinitionPelluna::EventParticle::Describe(Fields& fields) {
    fields("prefab", prefab);
    fields("preAlloc", preAlloc);
    fields("alloc", alloc);
}

void LiveEventDefinitionPelluna::StoreOffers::Describe(Fields& fields) {
    fields("m_specialOfferTypes", m_specialOfferTypes);
}

bool LiveEventDefinitionPelluna::StoreOffers::HasSpecialOffer(SpecialOfferType offerType) const {
    // The definition holds offers as names, not numbers, so the enum value is turned into its name
    // before the search. A new offer type needs its own name here before it can be found.
    const char* name = offerType == SpecialOfferType::TAILORED_GEM_OFFER ? "TAILORED_GEM_OFFER" : "";
    return std::ranges::find(m_specialOfferTypes, name) != m_specialOfferTypes.end();
}

void LiveEventDefinitionPelluna::Describe(Fields& fields) {
    // The base adds timing, texts and bundle to the same set of fields; without this call an event
    // would carry its content but no dates.
    LiveEventDefinition::Describe(fields);
    fields("gameIcon", gameIcon);
    fields("clam", clam);
    fields("prizeMachine", prizeMachine);
    fields("collectibles", collectibles);
    fields("quest", quest);
    fields("buttonColor", buttonColor);
    fields("buttonTextColor", buttonTextColor);
    fields("backingColor", backingColor);
    fields("recessColor", recessColor);
    fields("patternColor", patternColor);
    fields("titleColor", titleColor);
    fields("textColor", textColor);
    fields("aquarium", aquarium);
    fields("particles", particles);
    fields("sound", sound);
    fields("storeOffers", storeOffers);
}

bool LiveEventDefinitionPelluna::HasHiddenObjects() const {
    // The quest type alone is not enough: a hidden object quest with an empty list counts as
    // having none.
    return quest.questTypeEnum == QuestType::HIDDEN_OBJECT && !quest.collectibleIDs.empty();
}

bool LiveEventDefinitionPelluna::RequiresUnique(const std::string& id) const {
    // Only the list of ids is searched, whatever the quest type is; an empty list gives false.
    return std::ranges::find(quest.collectibleIDs, id) != quest.collectibleIDs.end();
}

AwardRecord LiveEventDefinitionPelluna::GetEventPearlReward() const {
    // Built anew from the clam's gift at each call; an amount of 0 is passed on as it is.
    return AwardRecord(clam.giftCurrency, clam.giftAmount, AwardType::CURRENCY);
}

void LiveEventDefinitionPelluna::Clam::ClamEventDialog::Describe(Fields& fields) {
    fields("dialog", dialog);
    fields("trigger", trigger);
    fields("triggerValue", triggerValue);
    fields("dontAutoRegister", dontAutoRegister);
}

bool LiveEventDefinitionPelluna::Clam::ClamEventDialog::TriggerFunction() const {
    using Trigger = ClamTriggerFunction;
    // The game instance is tested before its managers are asked for, so the condition can be
    // evaluated without a running game and is then simply false.
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    const bool challengeActive = challenges && challenges->HasActiveClamChallange();
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    // An event manager without a current event is treated like no manager, so the cases below need
    // just the one null test.
    if (events && !events->HasCurrentEvent()) events = nullptr;
    if (!challengeActive && !events) return false;
    switch (trigger) {
        case Trigger::INTRO:
        // Reaching the switch already proves that an event or a challenge is active, which is all
        // these two ask for.
        case Trigger::MINIGAME_CHALLENGE_ANNOUNCE: return true;
        case Trigger::MINIGAME_CHALLENGE_SUCCESS:
            // A running live event alone does not satisfy the challenge triggers, although it
            // passes the test above; the flag also guards the pointer.
            return challengeActive && challenges->HasSuccessfullyCompletedChallenge();
        case Trigger::MINIGAME_CHALLENGE_COMPLETE: return challengeActive && challenges->HasMinigameChallengeEnded();
        case Trigger::SPECIAL_PRIZE_COUNT: return events && events->GetNumSpecialPrizesWon() >= triggerValue;
        case Trigger::MAIN_PRIZE_COUNT: return events && events->GetNumMainPrizesWon() >= triggerValue;
        case Trigger::TIME_FROM_ACTIVATE: return events && events->GetTimeActive().TotalSeconds() >= triggerValue;
        // The one threshold that counts downwards, and it is strict: with a value of 3600 the
        // dialogue is not due at exactly 3600 seconds left but is at 3599. The other thresholds
        // are met on reaching the value.
        case Trigger::TIME_TILL_END: return events && events->GetTimeTillEventEnds().TotalSeconds() < triggerValue;
        case Trigger::CURRENCY_BALANCE: return events && events->GetCurrency() >= triggerValue;
        case Trigger::CURRENCY_TOTAL: return events && events->GetCurrencyTotal() >= triggerValue;
        case Trigger::EVENTCANO_PLAY_COUNT: return events && events->GetNumPrizePlays() >= triggerValue;
        case Trigger::HIDDEN_OBJECTS_FOUND: return events && events->GetQuestHiddenObjectNumberFound() >= triggerValue;
        case Trigger::HIDDEN_OBJECTS_COMPLETE:
            // The goal comes from the quest's target, so triggerValue is ignored here. With a
            // target of 8, seven finds are too few and the eighth makes it due.
            return events && events->GetQuestHiddenObjectNumberFound() >= events->GetQuestTarget();
    }
    // Each enumerator returns above, so this is reached only by a number outside the enum, such as
    // 13. It is logged and the dialogue stays hidden.
    Logging::LogError("Unhandled Dialog Trigger {}", static_cast<int>(trigger));
    return false;
}

void LiveEventDefinitionPelluna::Clam::ClamEventDialog::SetUpLanguageSupport(
    const StringTable::MiniTable* stringTable) {
    // Starting from true makes a missing table, and a dialogue without pre-chat lines, count as
    // supported.
    bool supported = true;
    if (stringTable) {
        const std::string language = StringTable::GetLanguageCode();
        for (const ClamDialogManager::DialogLine& line : dialog.preChat) {
            // One untranslated line rules out the whole dialogue, so the player never gets a chat
            // that is partly in another language.
            if (!stringTable->HasTranslation(line.line, language)) supported = false;
        }
    }
    dialog.currentLanguageSupported = supported;
}
