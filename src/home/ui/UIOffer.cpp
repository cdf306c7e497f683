/*
 * Drives one reusable advert card through its states by switching child objects on and off.
 * SetItem resets the card and dresses it for an offer, ShowLoadingState replaces the buttons with
 * a spinner and countdown, and the success or failure call ends the attempt. Update fills in the
 * countdown only while the spinner is visible. Since the same objects serve every offer, each
 * state must undo what an earlier one left showing.
 */
#include "home/ui/UIOffer.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "services/adverts/AdProviderFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/text/UITallyText.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIOffer);

void UIOffer::Describe(Fields& fields) {
    fields.Required("m_description", m_description);
    fields.Required("m_rewardAmount", m_rewardAmount);
    fields.Required("m_rewardAmountIconText", m_rewardAmountIconText);
    fields.Required("m_rewardAmountIcon", m_rewardAmountIcon);
    fields.Required("m_yesText", m_yesText);
    fields.Required("m_currenyRewardObject", m_currenyRewardObject);
    fields.Required("m_yesButton", m_yesButton);
    fields.Required("m_noButton", m_noButton);
    fields.Required("m_backButton", m_backButton);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_tapToContinueAd", m_tapToContinueAd);
    fields.Required("m_radioDish", m_radioDish);
    fields.Required("m_yesButtonButtonComponent", m_yesButtonButtonComponent);
    fields.Required("m_NoButtonText", m_NoButtonText);
    fields.Required("m_adTimerText", m_adTimerText);
    fields("m_textColorNormalAward", m_textColorNormalAward);
    fields("m_textColorMediumAward", m_textColorMediumAward);
    fields("m_textColorLargeAward", m_textColorLargeAward);
    fields("m_textColorGemAward", m_textColorGemAward);
}

// Works in layers: first a common reset, then the reward, then adjustments for particular offers.
// The later layers override the earlier ones, so their order matters.
void UIOffer::SetItem(const CatalogItemDefinition* item) {
    m_offerID = item ? item->ItemId : "";
    m_rewardAmount->SetTargetValueImmediate(0);
    ExtentionsLocalisation::SetLocalisionTerm(m_description.Get(), item ? item->Description : "");
    m_yesButton->SetActive(true);
    m_noButton->SetActive(true);
    ExtentionsLocalisation::SetLocalisionTerm(m_NoButtonText.Get(), "GAME/NO");
    m_yesButtonButtonComponent->ManualInit();
    // Undoes the Disable that the go-online offer applies below, which would otherwise carry over
    // to the next offer on this card.
    m_yesButtonButtonComponent->Enable();
    // Clears what the loading, success and failure states may have left visible.
    for (const Ref<SceneObject>& hidden : {m_backButton, m_loadingIcon, m_tickIcon, m_tapToContinueAd})
        hidden->SetActive(false);
    Tween::Scale(m_radioDish, Vec3(1.04f, 1.04f, 1), 0.1f).Ease(EaseType::IN_OUT_QUAD).PingPong(10);

    // The second pearl has no amount to show, so its text takes the place of the reward and the
    // currency steps below are skipped.
    if (m_offerID == "adOfferSecondPearl") {
        m_currenyRewardObject->SetActive(false);
        m_rewardAmountIcon->SetActive(false);
        m_yesText->SetActive(true);
        return;
    }
    m_yesText->SetActive(false);
    if (ItemExtensions::GetBundleType(item) == ItemExtensions::BundleType::CURRENCY) {
        m_currenyRewardObject->SetActive(true);
        const Ref<Label> amount = m_rewardAmount->Text();
        // An offer with none of these ids keeps the colour already on the label, so a currency
        // offer added later needs its own branch here or it may inherit the previous offer's
        // colour.
        if (m_offerID == "adOfferExtraShells")
            amount->SetColor(m_textColorNormalAward);
        else if (m_offerID == "adOfferExtraShells2")
            amount->SetColor(m_textColorMediumAward);
        else if (m_offerID == "adOfferExtraShells3")
            amount->SetColor(m_textColorLargeAward);
        else if (m_offerID == "postGameRewardedGems")
            amount->SetColor(m_textColorGemAward);
        const CurrencyAmount* currency = ItemExtensions::GetBundledCurrency(item);
        // A bundle without a currency entry shows 0.
        m_rewardAmount->SetTargetValueImmediate(currency ? currency->amount : 0);
        m_rewardAmountIconText->Owner()->SetActive(false);
        // Code "ST" picks sprite 0. Any other code, or no currency at all, picks sprite 1.
        m_rewardAmountIconText->SetText(currency && currency->code == "ST" ? "<sprite=0>" : "<sprite=1>");
        m_rewardAmountIconText->Owner()->SetActive(true);
    } else {
        Log::Error("Non currency rewards not supported currently.");
    }
    // The card only informs here: the yes button stays visible but disabled, and the no button
    // reads as a way back.
    if (m_offerID == "adOfferGoOnline") {
        ExtentionsLocalisation::SetLocalisionTerm(m_NoButtonText.Get(), "GAME/BACK");
        m_yesButtonButtonComponent->Disable();
    }
    // This offer asks nothing of the player, so the card opens directly in its loading look. It
    // must come after the reset, which turned both buttons on and the spinner off.
    if (m_offerID == "adOfferInterstitial") {
        m_yesButton->SetActive(false);
        m_noButton->SetActive(false);
        m_backButton->SetActive(false);
        m_loadingIcon->SetActive(true);
        m_tickIcon->SetActive(false);
    }
}

void UIOffer::ShowLoadingState() {
    m_yesButton->SetActive(false);
    m_noButton->SetActive(false);
    m_loadingIcon->SetActive(true);
    m_adTimerText->Owner()->SetActive(true);
    // The term's name is put together at run time, so a search for a complete loading term will
    // not lead here.
    ExtentionsLocalisation::SetLocalisionTerm(m_description.Get(),
                                              "GAME/ADVERT_LOADING_" + std::to_string(Random::Range(1, 6)));
}

void UIOffer::Update() {
    // The spinner doubles as the loading flag: once another state hides it, the countdown is no
    // longer written.
    if (!m_loadingIcon->ActiveInHierarchy()) return;
    const auto* adverts = GameOrvex::GetFeature<AdProviderFeature>();
    if (!adverts) return;
    const float seconds = adverts->GetTimeUntilAdTimesOut(AdProviderFeature::AdOfferTypes::REWARDED);
    // The fraction is cut off, so 4.9 seconds reads "4". A negative time leaves the last number
    // standing.
    if (seconds >= 0) m_adTimerText->SetText(std::to_string(int(seconds)));
}

// A forced reward ends on the tap-to-continue prompt, while a chosen one ends on a tick that pops
// in after a delay.
void UIOffer::ShowSucessState(bool forcedReward) {
    for (const Ref<SceneObject>& hidden : {m_yesButton, m_noButton, m_loadingIcon}) hidden->SetActive(false);
    m_adTimerText->Owner()->SetActive(false);
    if (forcedReward) {
        m_tapToContinueAd->SetActive(true);
    } else {
        // A scale tween still running from an earlier tick would fight the reset to zero, so it is
        // cancelled first.
        Tween::CancelAll(m_tickIcon);
        m_tickIcon->SetLocalScale(0);
        // Active at zero scale, the tick cannot be seen yet but passes the visibility check that
        // ShowTick makes 0.7 seconds later.
        m_tickIcon->SetActive(true);
        Tween::DelayedCall(this, 0.7f, {this, &UIOffer::ShowTick});
    }
    ExtentionsLocalisation::SetLocalisionTerm(m_description.Get(), "GAME/ADVERT_SUCESSFULL");
    Sound::Play("winCardItem");
}

void UIOffer::ShowTick() {
    // The delayed call is not cancelled when the card changes. If SetItem has hidden the tick in
    // the meantime, this check drops the late sound and pop.
    if (!m_tickIcon->ActiveInHierarchy()) return;
    Sound::Play("showHint");
    Tween::Scale(m_tickIcon, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Overshoot(1.5f);
}

// The failure look is the same for every offer, so the item is not used. The back button is the
// one button left on.
void UIOffer::ShowFailState(const CatalogItemDefinition* /*item*/) {
    ExtentionsLocalisation::SetLocalisionTerm(m_description.Get(), "GAME/OFFER_ADVERT_FAILED");
    for (const Ref<SceneObject>& hidden : {m_yesButton, m_noButton, m_loadingIcon}) hidden->SetActive(false);
    m_adTimerText->Owner()->SetActive(false);
    m_backButton->SetActive(true);
}

void UIOffer::PlayCoinParticleEffects() {
    const Ref<SceneObject> amount = m_rewardAmount->Owner();
    // Spawn can return nothing, in which case the effect is skipped.
    if (const Ref<EntityParticle> particle =
            Game::Particles()->Spawn("pearlChoose", amount->Position(), glm::identity<Quat>(), Vec3(0.55f)))
        particle->Owner()->SetParent(amount);
}
