#include "live/events/LiveEventDefinitionPelluna.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "economy/inventory/AwardRecord.h"

void LiveEventDefinitionPelluna::Clam::Describe(Fields& fields) {
    fields("giftCurrency", giftCurrency);
    fields("giftAmount", giftAmount);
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
    const char* name = offerType == SpecialOfferType::TAILORED_GEM_OFFER ? "TAILORED_GEM_OFFER" : "";
    return std::ranges::find(m_specialOfferTypes, name) != m_specialOfferTypes.end();
}

void LiveEventDefinitionPelluna::Describe(Fields& fields) {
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
    return quest.questTypeEnum == QuestType::HIDDEN_OBJECT && !quest.collectibleIDs.empty();
}

bool LiveEventDefinitionPelluna::RequiresUnique(const std::string& id) const {
    return std::ranges::find(quest.collectibleIDs, id) != quest.collectibleIDs.end();
}

AwardRecord LiveEventDefinitionPelluna::GetEventPearlReward() const {
    return AwardRecord(clam.giftCurrency, clam.giftAmount, AwardType::CURRENCY);
}
