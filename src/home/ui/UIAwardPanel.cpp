/*
 * Presents awards and advert offers on the home screen as coroutines that the caller awaits.
 * ShowAward picks a presentation by award type: an item card, a currency amount that rises from a
 * world point, or an advert offer. The offer coroutines only poll m_adResult, which the button
 * handlers and the advert callbacks write, so each advert attempt must end by changing it. A
 * currency award is placed afresh from its world point in every LateUpdate while it is active.
 * Init has to run before any award, since the sequences use m_parent without checking it.
 */
#include "home/ui/UIAwardPanel.h"

#include <algorithm>
#include <optional>

#include "aquarium/Aquarium.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "level/cards/UIPowerupCard.h"
#include "level/cards/UIZoneCard.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/core/EnumNames.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "foundation/input/InputControl.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIExpansionPanel.h"
#include "home/ui/UIHome.h"
#include "home/ui/UIOffer.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/consent/ConsentFeature.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIAwardPanel);

namespace {

constexpr const char* ON_FORCE_REWARD_GIVEN = "OnForceRewardGiven";

/// The analytics placement of a rewarded offer, or empty.
std::string PlacementOf(const std::string& offerId) {
    if (offerId == "adOfferExtraShells") return "gems_25";
    if (offerId == "adOfferExtraShells2") return "gems_35";
    if (offerId == "adOfferExtraShells3") return "gems_50";
    if (offerId == "adOfferSecondPearl") return "extra_pearl";
    return {};
}

// The two postGame ids count as rewarded but have no placement in PlacementOf, so LogAdAnalytic
// posts nothing for them.
bool IsRewardedOffer(const std::string& offerId) {
    return offerId == "adOfferSecondPearl" || offerId == "adOfferExtraShells" || offerId == "adOfferExtraShells2" ||
           offerId == "adOfferExtraShells3" || offerId == "postGameRewarded" || offerId == "postGameRewardedGems";
}

}  // namespace

// The callables are registered under string names, so renaming a method does not change the name
// it is bound by.
void UIAwardPanel::Describe(Fields& fields) {
    fields.Required("m_infoText", m_infoText);
    fields.Required("m_amount", m_amount);
    fields.Required("m_currencyIcon", m_currencyIcon);
    fields.Required("m_awardTransform", m_awardTransform);
    fields.Required("m_tapToContinue", m_tapToContinue);
    fields.Required("m_expansionPanel", m_expansionPanel);
    fields.Required("m_shareButton", m_shareButton);
    fields.Required("m_adOffer", m_adOffer);
    fields("m_communityInviteUrl", m_communityInviteUrl);
    fields.Callable("OnAcceptAdOffer", this, &UIAwardPanel::OnAcceptAdOffer);
    fields.Callable("OnDeclineOffer", this, &UIAwardPanel::OnDeclineOffer);
    fields.Callable("OnFailedOffer", this, &UIAwardPanel::OnFailedOffer);
    fields.Callable("OnAcceptDiscordOffer", this, &UIAwardPanel::OnAcceptDiscordOffer);
    fields.Callable("OnDeclineDiscordOffer", this, &UIAwardPanel::OnDeclineDiscordOffer);
    fields.Callable("OnClickShare", this, &UIAwardPanel::OnClickShare);
}

void UIAwardPanel::Init(UIHome& home) {
    m_parent = &home;
    m_tapToContinue->SetActive(false);
    m_expansionPanel->Init(*this);
    m_shareButton->Owner()->SetActive(false);
}

Vec2 UIAwardPanel::GetCardPos() const { return Vec2(m_currencyIcon->Owner()->Position()); }

void UIAwardPanel::SetTapToContinue(bool shown) { m_tapToContinue->SetActive(shown); }

// Does nothing unless the panel is showing. The card is turned off before the reference is
// dropped, because afterwards nothing here could reach it; with no card held, OnClickShare ignores
// taps.
void UIAwardPanel::Abandon() {
    if (!IsShowing()) return;
    m_parent->HideAllHints();
    m_tapToContinue->SetActive(false);
    if (m_itemCard) m_itemCard->TurnOff();
    m_itemCard = nullptr;
    Hide();
}

// --- Awards ---------------------------------------------------------------------------------------------------------

Sequence UIAwardPanel::ShowAward(AwardRecord award, const CatalogItemDefinition* offer, Vec2 position,
                                 Action<bool> advertResult) {
    // Everything a previous award may have left behind is reset before Show. Clearing
    // m_currencyAwardShown stops LateUpdate from placing the old currency award while the new one
    // is being set up.
    m_itemCard = nullptr;
    m_currencyAwardShown = false;
    m_shareButton->Owner()->SetActive(false);
    m_awardTransform->SetLocalScale(0);
    m_expansionPanel->Hide();
    m_award = award;
    // This point outlives the call: CompleteAdOffer shows a won bonus at m_awardPoint, even when
    // the offer came through ShowSecondClamOffer, which takes no point of its own.
    m_awardPoint = position;
    Show();
    const ItemEffects::EffectsSet* effects = Game::ItemEffects()->GetEffects(OwnedItemPtr{});
    // An advert needs both the offer and someone to tell the outcome. Without either one, the two
    // advert cases below show nothing.
    const bool hasOffer = offer && advertResult;

    switch (award.awardType) {
        case AwardType::ITEM: {
            m_parent->DismissLowerPanel();
            const OwnedItemPtr item = Game::Inventory()->GetOwnedItem(award.identifier);
            m_currencyIcon->Owner()->SetActive(false);
            // An item that is not in the inventory, or whose class has no card, leaves m_itemCard
            // null. The award then goes on without a card and ends in the plain effects branch
            // further down.
            m_itemCard = item ? CardFor(item->ItemClass) : nullptr;
            if (m_itemCard) co_await m_itemCard->ShowAward(item, position, award.amount);
            break;
        }
        case AwardType::CURRENCY: co_await ShowAwardCurrency(award, Vec3(position, 0), effects); break;
        // The three shell offers report that a video is available before they are shown;
        // postGameRewardedGems has no placement to report under. An id not listed here shows
        // nothing, and the second-pearl offer has its own entry in ShowSecondClamOffer.
        case AwardType::ADVERT_CURRENCY:
            if (!hasOffer) break;
            Log::Info("UiAwardPanel - Offer ID = {}", offer->ItemId);
            if (offer->ItemId == "adOfferExtraShells" || offer->ItemId == "adOfferExtraShells2" ||
                offer->ItemId == "adOfferExtraShells3") {
                if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
                    AnalyticsExtensions::PostRewardedVideoAvailable(*analytics, PlacementOf(offer->ItemId));
                co_await ShowAdOffer(offer, advertResult);
            } else if (offer->ItemId == "adOfferInterstitial") {
                co_await ShowForcedInterstitialAdOffer(offer, advertResult);
            } else if (offer->ItemId == "postGameRewardedGems") {
                co_await ShowAdOffer(offer, advertResult);
            }
            break;
        case AwardType::GO_ONLINE:
            if (hasOffer) co_await ShowAdOffer(offer, advertResult);
            break;
        default: break;
    }

    // Only an award without an offer waits for a tap here, as the advert sequences do their own
    // waiting. The identifier can also be a currency code, so the catalog lookup may find nothing,
    // and the lesson runs just for fish.
    if (!offer && award.awardType != AwardType::ADVERT_CURRENCY) {
        m_tapToContinue->SetActive(true);
        co_await Game::InputControl().WaitForClick(true);
        m_tapToContinue->SetActive(false);
        const CatalogItemDefinition* fish = Game::Inventory()->GetCatalogItemById(award.identifier);
        if (fish && fish->ItemClass == "fish") co_await ShowFishCardOnboarding(fish);
    }
    // The button stops taking taps at once, is switched off when it has shrunk, and is not waited
    // for, so the card's way home runs alongside. The callback holds its own reference to the
    // button's object.
    if (m_shareButton->Owner()->ActiveSelf()) {
        m_shareButton->SetInteractive(false);
        const Ref<SceneObject> share = m_shareButton->Owner();
        Tween::Scale(share, Vec3(0), 0.3f).Ease(EaseType::IN_BACK).OnComplete({this, [share] {
                                                                                   share->SetActive(false);
                                                                               }});
    }
    if (award.awardType != AwardType::ADVERT_CURRENCY) co_await DoAwardEffects(effects);
    if (m_itemCard) {
        co_await SendCardHome();
    } else if (award.awardType != AwardType::ADVERT_CURRENCY) {
        if (effects) {
            effects->PlaySoundAward();
            if (!effects->cardParticleAward.empty())
                Game::Particles()->Spawn(effects->cardParticleAward, m_currencyIcon->Owner()->Position());
        }
    }
    // This also clears the bonus that CompleteAdOffer may have put up during an advert award.
    m_awardTransform->SetLocalScale(0);
}

// Maps an item class to the shared card that shows it. Null means that there is no card for the
// class, which ShowAward accepts.
Ref<UICardBase> UIAwardPanel::CardFor(const std::string& itemClass) {
    const Ref<UI> ui = Game::Ui();
    if (itemClass == "aquariumDeco") return ui->ItemCardDeco();
    if (itemClass == "powerup") return ui->PowerupCard();
    if (itemClass == "fish") return ui->ItemCardFish();
    if (itemClass == "zone") return ui->ItemCardZone();
    return nullptr;
}

Sequence UIAwardPanel::SendCardHome() {
    // A powerup is used from the GO button; everything else is found again in the collection.
    const bool powerup = m_itemCard.Get() == Game::Ui()->PowerupCard().Get();
    // For a card that goes to the collection, the band comes up only as its way home. GO could start no run then, and
    // a tap on it would seem to do whatever the home goes on to (the shop the card came from, say), so it stands off
    // until the band has gone again.
    const Ref<UIButtonPelluna> go = m_parent->GetGoButton();
    // Only a GO button that is enabled now is held, so one that was already disabled for another
    // reason is not switched on at the end.
    const bool holdGo = !powerup && go && !go->IsDisabled();
    if (holdGo) m_parent->DisableGoButton();
    m_parent->ShowLowerPanel();
    const Ref<UIButtonPelluna> button = powerup ? m_parent->GetGoButton() : m_parent->GetCollectionButton();
    // The card flies to the button's rect, which is why the band is brought up first. For a
    // powerup the band stays up afterwards and GO keeps its state; for other cards the collection
    // button is enabled and the band goes again after 0.8 s.
    co_await m_itemCard->SequenceHide(RectTransform::Of(button->Owner()));
    Sound::Play("ding");
    Game::Particles()->Spawn("uiBling", button->Owner()->Position());
    if (!powerup) button->Enable();
    co_await Seconds(0.8f);
    if (!powerup) m_parent->DismissLowerPanel();
    if (holdGo) m_parent->EnableGoButton();
}

// Teaches one thing about a newly won fish, once per lesson: CHANGEE_ITEM has a lesson of its own,
// and any other fish gets the nickname lesson. Without a card it returns before recording
// anything, so the lesson is still due next time.
Sequence UIAwardPanel::ShowFishCardOnboarding(const CatalogItemDefinition* fish) {
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (!card) co_return;
    std::string hint;
    if (fish->ItemId == UIFishCard::CHANGEE_ITEM) {
        if (onboarding.HasTriggered(OnboardingTriggers::FISH_CHANGEE)) co_return;
        // With no background to point at there is nothing to teach, so the lesson is recorded as
        // done without being shown.
        if (!card->HasChangeeBackground()) {
            onboarding.AcknowledgePoint(OnboardingTriggers::FISH_CHANGEE, true, true);
            co_return;
        }
        hint = OnboardingTriggers::FISH_CHANGEE_HOME_PANEL;
        m_parent->SetHintHighlight(hint, card->GetChangeeHintItems());
        m_parent->ShowHint(hint);
    } else {
        if (onboarding.HasTriggered(OnboardingTriggers::FISH_NICKNAME)) co_return;
        if (card->NameText()) {
            hint = OnboardingTriggers::FISH_NICKNAME_HOME_PANEL;
            m_parent->ShowHint(hint, RectTransform::Of(card->NameText()->Owner()));
        }
        // The nickname lesson is recorded before the wait for a tap, so it counts even if the
        // sequence is cut short. The other lesson is recorded at the very end, after its tap. A
        // card without a name label gets no hint, but the lesson still counts and the tap is still
        // awaited.
        onboarding.AcknowledgePoint(OnboardingTriggers::FISH_NICKNAME, true, true);
    }
    // The name takes the tap that the lesson asks for, so the lesson goes as soon as the typing starts.
    const Ref<TextInput> nameField =
        card->NameText() ? card->NameText()->Owner()->GetComponentInParent<TextInput>() : nullptr;
    if (nameField && hint == OnboardingTriggers::FISH_NICKNAME_HOME_PANEL)
        nameField->OnSelect += {this, &UIAwardPanel::OnNicknameStarted};
    m_tapToContinue->SetActive(true);
    // For the first half second no tap is awaited, so a quick second tap after the one that closed
    // the award does not close the lesson as well.
    co_await Seconds(0.5f);
    co_await Game::InputControl().WaitForClick(true);
    // The card is shared between awards, so a handler left on its name field would go on hiding
    // the hint whenever a name is typed later.
    if (nameField) nameField->OnSelect -= {this, &UIAwardPanel::OnNicknameStarted};
    if (!hint.empty()) m_parent->HideHint(hint);
    m_tapToContinue->SetActive(false);
    if (fish->ItemId == UIFishCard::CHANGEE_ITEM)
        onboarding.AcknowledgePoint(OnboardingTriggers::FISH_CHANGEE, true, true);
}

Sequence UIAwardPanel::ShowAwardCurrency(AwardRecord award, Vec3 position, const ItemEffects::EffectsSet* effects) {
    // PlaceCurrencyAward and LateUpdate work from these three fields, so they are set before the
    // award becomes active. A risen value of 0 puts it exactly at the point, and 1 at its resting
    // place.
    m_currencyAwardPoint = Vec2(position);
    m_currencyAwardRisen = 0;
    m_currencyAwardShown = true;
    m_awardTransform->SetLocalScale(0);
    m_awardTransform->SetActive(true);
    // The event currency "EV" takes its name and icon from the running live event; other codes use
    // the general currency names and sprites.
    if (award.identifier != "EV") {
        ExtentionsLocalisation::SetLocalisionTerm(m_infoText.Get(), CurrencyCodes::GetDisplayString(award.identifier));
        m_currencyIcon->SetSprite(Game::Ui()->GetSpriteForCurrency(award.identifier));
        m_currencyIcon->Owner()->SetActive(true);
    } else if (const LiveEventPelluna* events = Game::LiveEvents(); events && events->IsEventActive()) {
        ExtentionsLocalisation::SetLocalisionTerm(m_infoText.Get(), LiveEventDefinitionPelluna::TERM_CURRENCY);
        m_currencyIcon->SetSprite(events->GetCurrencyIcon());
        m_currencyIcon->Owner()->SetActive(true);
    } else {
        // With no event running, the name and icon of whatever came before would be wrong, so the amount stands alone.
        ExtentionsLocalisation::SetTextNonLocalised(m_infoText.Get(), "");
        m_currencyIcon->SetSprite(nullptr);
        m_currencyIcon->Owner()->SetActive(false);
    }
    ExtensionsStyledText::SetStyle(m_infoText.Get(), ExtensionsStyledText::TextStyle::COLORED, Color(0, 0, 0, 1),
                                   0.25f);
    m_currencyIcon->SetColor(Color::WHITE);
    m_amount->Owner()->SetActive(true);
    m_amount->SetText(std::to_string(award.amount));
    // Placed once what it shows is known, since how wide that is decides what it must rise over.
    PlaceCurrencyAward();
    if (effects) effects->PlaySoundAward();
    // The scale and the rise run together for 0.3 s. The second tween moves a fraction instead of
    // a position, so a resize in the middle of the pop still leads to the right place. OUT_BACK
    // overshoots, so the fraction passes 1 for a moment and the award settles back down.
    Tween::Scale(m_awardTransform, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK);
    Tween::Value(m_awardTransform, 0.0f, 1.0f, 0.3f,
                 {this,
                  [this](float risen) {
                      m_currencyAwardRisen = risen;
                      PlaceCurrencyAward();
                  }})
        .Ease(EaseType::OUT_BACK);
    // As long as both tweens, so the caller goes on when the award is at rest.
    co_await Seconds(0.3f);
}

void UIAwardPanel::PlaceCurrencyAward() {
    // The camera sees the world in depth, so the award is put over the point rather than at it, and keeps its size.
    const Ref<RectTransform> rect = RectTransform::Of(m_awardTransform);
    // The rect serves as a measuring tool here: it is put at the resting place and read back, then
    // put at the point and read back, and only then set in between. If the start is at y 100 and
    // the rest at y 220, a fraction of 0.5 gives y 160.
    m_parent->SetElementPositionFromWorldSpace(rect, m_currencyAwardPoint + Vec2(0, 1.5f));
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, LiftAboveTapToContinue()));
    // The prompt's lift has to be applied before this call, because AwardBody measures the pearls
    // against the place where the rect stands now.
    const Vec2 risen = rect->AnchoredPosition() + Vec2(0, LiftAboveThePearlsBeside());
    m_parent->SetElementPositionFromWorldSpace(rect, m_currencyAwardPoint);
    const Vec2 start = rect->AnchoredPosition();
    rect->SetAnchoredPosition(start + (risen - start) * m_currencyAwardRisen);
}

void UIAwardPanel::LateUpdate() {
    // A resize changes both where the point is seen and how large a world unit is in the interface, so the award's
    // whole place is worked out again rather than moved along.
    if (m_currencyAwardShown && m_awardTransform->ActiveInHierarchy()) PlaceCurrencyAward();
}

void UIAwardPanel::OnNicknameStarted(const std::string&) {
    m_parent->HideHint(OnboardingTriggers::FISH_NICKNAME_HOME_PANEL);
}

// Returns how far the award must go up for the foot of its amount to clear the prompt by GAP, and
// never less than 0. With the prompt's top at -300 and the foot at -310, the lift is -300 + 24 +
// 310 = 34. It reads the award's current position, so the caller moves the award over its point
// first.
float UIAwardPanel::LiftAboveTapToContinue() const {
    // What is won at the clam's pearls, low in the tank, would otherwise rise only to where the prompt is written.
    constexpr float GAP = 24;  // units
    const SceneObject* panel = m_awardTransform->Parent();
    const Ref<RectTransform> amount = RectTransform::Of(m_amount->Owner());
    const Ref<RectTransform> prompt = RectTransform::Of(m_tapToContinue);
    if (!panel || !amount || !prompt) return 0;
    // The award is still at scale 0, so its amount's foot is worked out from the layout rather than from the screen.
    const float foot =
        m_awardTransform->LocalPosition().y + amount->Owner()->LocalPosition().y + amount->Rect().Min().y;
    // The prompt's corner is brought into the panel's space, the same space in which the foot was
    // worked out, so that the two heights can be compared.
    const float promptTop = panel->InverseTransformPoint(prompt->WorldCorners()[1]).y;
    return std::max(0.0f, promptTop + GAP - foot);
}

// Returns the lift that clears the tops of the clam's pearls that share the award's width. Every
// pearl is measured against the same unmoved body, so the largest lift is enough and they are not
// added up. With a pearl's top at -40 and the body's bottom at -100, the lift is -40 + 16 + 100 =
// 76. A pearl well below gives a negative number, which the max discards.
float UIAwardPanel::LiftAboveThePearlsBeside() const {
    constexpr float GAP = 16;  // units
    const Ref<AquariumClam> clam = Game::Aquarium() ? Game::Aquarium()->Clam() : nullptr;
    if (!clam || !m_parent) return 0;
    const Rect body = AwardBody();
    float lift = 0;
    for (int index = 0; index < clam->GetNumPearls(); ++index) {
        const Ref<ClamPearl> pearl = clam->GetActivePearlByIndex(index);
        // Empty places, pearls without a sprite and the selected pearl do not push the award up.
        if (!pearl || pearl->Selected() || !pearl->FrontSprite()) continue;
        const Bounds bounds = pearl->FrontSprite()->WorldBounds();
        const Vec2 low = m_parent->ElementPositionOfWorldPoint(bounds.Min());
        const Vec2 high = m_parent->ElementPositionOfWorldPoint(bounds.Max());
        // The two widths overlap, widened by GAP. For a body from -50 to 50, a pearl from 60 to 90
        // counts, since 60 is below 66, but one starting at 70 does not.
        const bool beside = low.x < body.Max().x + GAP && body.x < high.x + GAP;
        if (beside) lift = std::max(lift, high.y + GAP - body.y);
    }
    return lift;
}

Rect UIAwardPanel::AwardBody() const {
    // Where the award stands on its panel, with its parts laid out at full size: while it pops, it is smaller.
    const Vec2 at = RectTransform::Of(m_awardTransform)->AnchoredPosition();
    // Starts out empty, not as a zero rect, so that the first part becomes the body and the box is
    // not stretched to take in the origin.
    std::optional<Rect> body;
    const auto add = [&](const Ref<SceneObject>& part, Vec2 min, Vec2 max) {
        // Parts that are switched off take no room, such as the icon of an event currency when no
        // event is running.
        if (!part || !part->ActiveSelf()) return;
        const Vec2 offset = at + Vec2(part->LocalPosition());
        const Rect box = Rect::FromMinMax(offset + min, offset + max);
        body = body ? Rect::FromMinMax(glm::min(body->Min(), box.Min()), glm::max(body->Max(), box.Max())) : box;
    };
    // Labels are measured by their laid-out text and not by their rect, so a short amount in a
    // wide label does not make the award seem wider than it looks. The layout is relative to the
    // rect's lower corner, which is why that is added.
    for (const Ref<Label>& label : {m_infoText, m_amount}) {
        const Ref<RectTransform> rect = label ? RectTransform::Of(label->Owner()) : nullptr;
        if (rect)
            add(label->Owner(), rect->Rect().Min() + label->Layout().Min(), rect->Rect().Min() + label->Layout().Max());
    }
    if (const Ref<RectTransform> icon = m_currencyIcon ? RectTransform::Of(m_currencyIcon->Owner()) : nullptr) {
        add(m_currencyIcon->Owner(), icon->Rect().Min(), icon->Rect().Max());
    }
    // With no part active, the body is a rect without size at the award's own position.
    return body.value_or(Rect{at.x, at.y, 0, 0});
}

// Without a warm particle there is no sound and no pause either; otherwise the award waits one
// second.
Sequence UIAwardPanel::DoAwardEffects(const ItemEffects::EffectsSet* effects) {
    if (!effects || effects->cardParticleWarm.empty()) co_return;
    Game::Particles()->Spawn(effects->cardParticleWarm, Vec3(GetCardPos(), 0));
    effects->PlaySoundWarm();
    co_await Seconds(1);
}

Sequence UIAwardPanel::ShowAquariumExpansion() {
    Show();
    int current = 0, previousTarget = 0, nextTarget = 0;
    // The call fills the three counts through its arguments. It takes previousTarget before
    // nextTarget, while ShowProgress takes them the other way round, and as all are ints the
    // compiler would not notice a mix-up.
    const int level = Game::Inventory()->GetAquariumExpansionStatus(true, current, previousTarget, nextTarget);
    co_await m_expansionPanel->ShowProgress(level, current, nextTarget, previousTarget);
}

// --- Advert offers --------------------------------------------------------------------------------------------------

void UIAwardPanel::ListenForForcedReward() {
    // Cleared for each offer, so that a forced reward from an earlier one does not change how this
    // one ends.
    m_forcedReward = false;
    Game::FeatureManager().ListenForGameFeatureEvent(ON_FORCE_REWARD_GIVEN, {this, &UIAwardPanel::OnForceRewardGiven});
}

// Runs an offer from the card's arrival to its outcome. The answer goes from NONE to DECLINED, or
// through ACCEPTED to success or failure, and `result` is called once for each of these three
// endings.
Sequence UIAwardPanel::ShowAdOffer(const CatalogItemDefinition* offer, Action<bool> result) {
    // Reset before the card appears; an answer left from the last offer would end the wait below
    // at once.
    m_adResult = ShowAddResult::NONE;
    ListenForForcedReward();
    m_adOffer->SetItem(offer);
    m_parent->ShowAdPanel();
    Sound::Play("morseCode");
    co_await Seconds(POP_TIME);
    // ACCEPTED keeps the wait going, because the advert is then still loading or playing.
    co_await While([this] { return m_adResult == ShowAddResult::NONE || m_adResult == ShowAddResult::ACCEPTED; });
    Log::Info("Adverts - Waited for ad sucess state before continuing.  State = {}", EnumName(m_adResult));

    switch (m_adResult) {
        case ShowAddResult::DECLINED:
            m_parent->DismissLowerPanel();
            result(false);
            break;
        case ShowAddResult::COMPLETE_FAIL:
            m_adOffer->ShowFailState(offer);
            // The failure message stays until m_adResult is set to something else.
            co_await While([this] { return m_adResult == ShowAddResult::COMPLETE_FAIL; });
            m_parent->DismissLowerPanel();
            result(false);
            break;
        case ShowAddResult::COMPLETE_SUCCESS: co_await CompleteAdOffer(offer, result, false); break;
        default: break;
    }
    // Must name the same event and handler as ListenForForcedReward. A co_return inside
    // CompleteAdOffer ends only that coroutine, so a successful offer gets here too.
    Game::FeatureManager().StopListeningForGameFeatureEvent(ON_FORCE_REWARD_GIVEN,
                                                            {this, &UIAwardPanel::OnForceRewardGiven});
    co_await NextFrame();
}

Sequence UIAwardPanel::CompleteAdOffer(const CatalogItemDefinition* offer, Action<bool> result, bool shellsOnly) {
    // The outcome is passed on before any bonus is shown, so the caller has its answer even if the
    // rest is cut short. Bundles that hold no currency are finished at that point.
    m_adOffer->ShowSucessState(m_forcedReward);
    // A reward the network did not confirm waits for the player, so that it is seen.
    if (m_forcedReward)
        co_await Game::InputControl().WaitForClick(false);
    else
        co_await Seconds(1.5f);
    m_parent->DismissLowerPanel();
    result(true);
    if (ItemExtensions::GetBundleType(offer) != ItemExtensions::BundleType::CURRENCY) co_return;
    const CurrencyAmount* bonus = ItemExtensions::GetBundledCurrency(offer);
    // With `shellsOnly`, a bonus counts only if its code is "ST"; a missing or different one is
    // logged and not shown. Without it, a currency of any code is shown, and a missing one is
    // passed over silently.
    const bool bonusGiven = bonus && (!shellsOnly || bonus->code == "ST");
    if (bonusGiven)
        UpdateBonusCoins(bonus->amount);
    else if (shellsOnly)
        Log::Error("Awarding other than coins from ads is not supported");
    // A postGameOffer ends here with just the amount updated; it neither raises a new award nor
    // waits for a tap.
    if (offer->ItemClass != "postGameOffer") {
        // The bonus counts into the shells; the home waits for a tap before it goes on, and says so, or it would seem
        // stuck. The prompt stands where the card was, so it waits for the card to have slid away.
        co_await While(
            [this] { return m_adOffer->Owner()->ActiveInHierarchy() && m_parent->LowerSlidingPanel().IsDismissing(); });
        // What was won stands over the prompt as any currency award does, so that the tap has something to close.
        if (bonusGiven)
            co_await ShowAwardCurrency({bonus->code, bonus->amount, AwardType::CURRENCY}, Vec3(m_awardPoint, 0),
                                       Game::ItemEffects()->GetEffects(OwnedItemPtr{}));
        m_tapToContinue->SetActive(true);
        co_await Game::InputControl().WaitForClick(false);
        m_tapToContinue->SetActive(false);
    }
}

Sequence UIAwardPanel::ShowForcedInterstitialAdOffer(const CatalogItemDefinition* offer, Action<bool> result) {
    m_adResult = ShowAddResult::NONE;
    m_adOffer->SetItem(offer);
    m_parent->ShowAdPanel();
    Sound::Play("morseCode");
    ListenForForcedReward();
    co_await Seconds(POP_TIME_FORCED_INTERSTITIAL);
    // Takes the same path as a tap on the accept button, but without asking: the card is shown for
    // a set time and the advert then starts by itself.
    OnAcceptAdOffer();
    co_await While([this] { return m_adResult == ShowAddResult::NONE || m_adResult == ShowAddResult::ACCEPTED; });
    if (m_adResult == ShowAddResult::COMPLETE_SUCCESS) co_await CompleteAdOffer(offer, result, true);
    Game::FeatureManager().StopListeningForGameFeatureEvent(ON_FORCE_REWARD_GIVEN,
                                                            {this, &UIAwardPanel::OnForceRewardGiven});
    co_await NextFrame();
}

// The placement is the one PlacementOf gives for adOfferSecondPearl. Change both together, or the
// availability and the later opt-in would be reported under different names.
Sequence UIAwardPanel::ShowSecondClamOffer(Action<bool> advertResult) {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostRewardedVideoAvailable(*analytics, "extra_pearl");
    co_await ShowAdOffer(OfferManager::GetClamOffer(), std::move(advertResult));
}

// ACCEPTED is set before the advert sequence starts, so a result that arrives immediately is not
// overwritten. The advert runs as a sequence of its own, and m_adResult is its only link to the
// offer that waits.
void UIAwardPanel::OnAcceptAdOffer() {
    m_adResult = ShowAddResult::ACCEPTED;
    Game::Instance()->StartSequence(ShowAdvert());
}

Sequence UIAwardPanel::ShowAdvert() {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    if (!adverts) {
        // Left at ACCEPTED, the offer would wait for an answer that never comes.
        m_adResult = ShowAddResult::COMPLETE_FAIL;
        co_return;
    }
    const ConsentFeature* consent = GameOrvex::Consent();
    // The advert waits for the consent dialog to close and goes on whatever the answer was, since
    // the answer is not looked at here.
    if (consent && consent->IsPromptRequiredTargettedAds()) {
        Logging::LogIfDebug("Adverts : Need to ask for advertising consent first");
        UIDialogManager& dialogs = Game::Ui()->DialogManager();
        DialogExtensions::ShowAdvertisingConsentDialog(dialogs, {});
        co_await dialogs.CoWaitForDialogClose();
    }
    m_adOffer->ShowLoadingState();
    const std::string offerId = m_adOffer->OfferID();
    if (IsRewardedOffer(offerId)) {
        LogAdAnalytic(AD_WATCH_STATE::OPT_IN);
        // The waiting offer sees the result at its next poll. The analytics get the opt-in before
        // the advert and then one success or failure.
        adverts->ShowAd(AdProviderFeature::AdOfferTypes::REWARDED, Action<bool>(this, [this](bool watched) {
                            m_adResult = watched ? ShowAddResult::COMPLETE_SUCCESS : ShowAddResult::COMPLETE_FAIL;
                            LogAdAnalytic(watched ? AD_WATCH_STATE::SUCCESS : AD_WATCH_STATE::FAIL);
                        }));
    } else if (offerId == "adOfferInterstitial") {
        // Counted when the advert is requested, so one that fails to show is counted as well.
        Game::Stats().AdjustStat("interstitialsTotal", 1, true);
        adverts->ShowAd(AdProviderFeature::AdOfferTypes::INTERSTITIAL, Action<bool>(this, [this](bool watched) {
                            m_adResult = watched ? ShowAddResult::COMPLETE_SUCCESS : ShowAddResult::COMPLETE_FAIL;
                        }));
    } else {
        Log::Error("Adverts - Unknown Ad Offer : {}", offerId);
        // An unknown id has to fail too, or the offer would stay at ACCEPTED and wait for ever.
        m_adResult = ShowAddResult::COMPLETE_FAIL;
    }
}

void UIAwardPanel::LogAdAnalytic(AD_WATCH_STATE state) const {
    const std::string placement = PlacementOf(m_adOffer->OfferID());
    AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>();
    // Offers without a placement, such as the interstitial, are left out of these reports.
    if (placement.empty() || !analytics) return;
    switch (state) {
        case AD_WATCH_STATE::OPT_IN: AnalyticsExtensions::PostRewardedVideoOptIn(*analytics, placement); break;
        case AD_WATCH_STATE::SUCCESS: AnalyticsExtensions::PostRewardedVideoComplete(*analytics, placement); break;
        case AD_WATCH_STATE::FAIL: AnalyticsExtensions::PostRewardedVideoFail(*analytics, placement); break;
    }
}

void UIAwardPanel::UpdateBonusCoins(int bonus) {
    m_amount->Owner()->SetActive(true);
    // An award of 10 with a bonus of 25 reads "10 +25"; with no award amount it reads just "25".
    // Outside a postGameOffer, ShowAwardCurrency then replaces this text with the bonus alone.
    m_amount->SetText(m_award.amount <= 0 ? std::to_string(bonus)
                                          : std::to_string(m_award.amount) + " +" + std::to_string(bonus));
    const Ref<SceneObject> amount = m_amount->Owner();
    // Read before the label is enlarged, so that the bounce ends at the size it had.
    const Vec3 scale = amount->LocalScale();
    amount->SetLocalScale(scale * 1.2f);
    Tween::Scale(amount, scale, 0.3f).Ease(EaseType::OUT_BOUNCE);
}

// --- The community offer and sharing --------------------------------------------------------------------------------

Sequence UIAwardPanel::ShowDiscordOffer() {
    // Brings up no panel itself: it only waits until one of the two handlers below sets the flag.
    // The flag is cleared first, or an earlier choice would end the wait at once.
    discordChoiceMade = false;
    co_await Until([this] { return discordChoiceMade; });
}

void UIAwardPanel::OnAcceptDiscordOffer() {
    Game::Stats().AdjustStat("discordOfferYes", 1, true);
    NativeUtils::OpenUrl(m_communityInviteUrl, m_communityInviteUrl);
    m_parent->DismissLowerPanel();
    discordChoiceMade = true;
}

void UIAwardPanel::OnDeclineDiscordOffer() {
    Game::Stats().AdjustStat("discordOfferNo", 1, true);
    m_parent->DismissLowerPanel();
    discordChoiceMade = true;
}

void UIAwardPanel::OnClickShare() {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    const Ref<Texture> photo = home ? home->GetScreenShot() : nullptr;
    SocialSharingFeature* sharing = Game::GetFeature<SocialSharingFeature>();
    // The photo is the picture to share and the card supplies the item's name for the text. If
    // either of them or the sharing feature is missing, the tap does nothing.
    if (!photo || !m_itemCard || !sharing) return;
    sharing->ShareScreenie(
        StringTable::LocaliseWithInsertions("GAME/SHARE_ZONE_SCREENSHOT_TXT", m_itemCard->GetItemNameLocalised()),
        photo->ReadPixels());
}
