/*
 * Runs the panel where a player sends the daily gift and is paid gems as friends claim it. Opening
 * goes in steps: OnPreShow locks the buttons and asks GiftManager for a status update, whose
 * callback runs Show; Show copies the paid and unpaid reward counts, and OnShowComplete either
 * starts the kickbacks or unlocks the buttons. The kickback sequence works from those copies, so
 * they have to be taken before its first ClaimNext. From Show until Hide, a tick each second
 * refreshes the countdown to the next gift.
 */
#include "live/gifts/ui/GiftingPanel.h"

#include <algorithm>
#include <cmath>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "framework/save/IGameSave.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateGiftingPanel.h"
#include "game/states/GameStateGiftingPanelInfo.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/gifts/GiftManager.h"
#include "minigames/achievements/AchievementManager.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/SmallAnimations.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(GiftingPanel);

namespace {

// Null when the game state, the home state or its UI is absent, so callers test the result.
// KickbackRewardSequence asks again after its waits instead of keeping one reference.
Ref<UIHome> HomeUi() {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    return home ? home->UiHome() : nullptr;
}

}  // namespace

// Apart from m_prizeLocations, the Required fields are used here without a null test. The pulse
// and the outline labels may be missing and are tested before use.
void GiftingPanel::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_sendText", m_sendText);
    fields.Required("m_sendGiftFullTimer", m_sendGiftFullTimer);
    fields.Required("m_sendGiftHint", m_sendGiftHint);
    fields.Required("m_sendGiftButton", m_sendGiftButton);
    fields.Required("m_backButton", m_backButton);
    fields.Required("m_giftInfoButton", m_giftInfoButton);
    fields.Required("m_firstGiftItems", m_firstGiftItems);
    fields.Required("m_secondGiftItems", m_secondGiftItems);
    fields.Required("m_thirdGiftItems", m_thirdGiftItems);
    fields.Required("m_prizeLocations", m_prizeLocations);
    fields("m_rewardOutlineTexts", m_rewardOutlineTexts);
    fields("m_sendAnimationPulse", m_sendAnimationPulse);
    fields("m_extrasOutlineColor", m_extrasOutlineColor);
    fields("m_greenDotsColor", m_greenDotsColor);
    fields.Callable("OnSendGift", this, &GiftingPanel::OnSendGift);
    fields.Callable("OnClickBackButton", this, &GiftingPanel::OnClickBackButton);
    fields.Callable("OnClickInfoButton", this, &GiftingPanel::OnClickInfoButton);
}

// Until a state is set here, the back and info buttons do nothing.
void GiftingPanel::Init(Ref<GameStateGiftingPanel> state) { m_parent = state; }

void GiftingPanel::OnEnter() { UIFloatingScreen::OnEnter(); }

void GiftingPanel::SetButtonsInteractive(bool interactive) {
    for (const Ref<UIButtonPelluna>& button : {m_backButton, m_sendGiftButton, m_giftInfoButton}) {
        button->SetInteractive(interactive);
    }
}

void GiftingPanel::OnPreShow() {
    SetButtonsInteractive(false);
    ShowClaimsLeft();
    for (const Ref<Label>& label : m_rewardOutlineTexts) {
        if (!label) continue;
        label->SetOutlineWidth(2);
        label->SetOutlineColor(m_extrasOutlineColor);
    }
    if (m_sendAnimationPulse) {
        const bool pulse = !Game::Onboarding().HasTriggered("mailboxPressedSend");
        m_sendAnimationPulse->SetEnabled(pulse);
        // The pulse may have left the button at some other scale, so it is put back to 1 by hand.
        if (!pulse) m_sendGiftButton->Owner()->SetLocalScale(1);
    }
    // Nothing is shown yet: Show runs only when this update calls back, so the rows are drawn from
    // its result.
    Game::GiftManager().UpdateGiftsStatus({this, [this] { Show(); }}, true);
}

void GiftingPanel::Show() {
    // The flag keeps a second Show without a Hide from registering the tick twice.
    if (!m_listening) {
        GameOrvex::TimeManager().RegisterOnSecondSynced({this, &GiftingPanel::OnSecondUpdate});
        m_listening = true;
    }
    m_rewardsRemainingToClaim = Game::GiftManager().GetCachedRewardsToClaim();
    m_rewardsAlreadyClaimed = Game::GiftManager().GetRewardsAlreadyClaimedForCurrentGift();
    // Again with the status's answer, so that claims made since the last opening are counted as their rows light.
    ShowClaimsLeft();
    SetupGiftIcons();
    UIFloatingScreen::Show();
}

void GiftingPanel::ShowClaimsLeft() {
    m_sendText->SetText(StringTable::LocaliseWithInsertions(
        "GAME/GIFT_PANEL_SEND", GiftManager::MAX_GIFTS_SENT - Game::GiftManager().GiftsClaimedByUsers()));
}

void GiftingPanel::Hide() {
    UIFloatingScreen::Hide();
    if (m_listening) GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &GiftingPanel::OnSecondUpdate});
    m_listening = false;
}

void GiftingPanel::OnSecondUpdate() { SetupFullSendTimer(); }

void GiftingPanel::OnShowComplete() {
    SetInteractive(true);
    // While kickbacks wait, the buttons stay locked here, and KickbackRewardSequence unlocks them
    // at its end.
    if (m_rewardsRemainingToClaim > 0) {
        m_kickbacks = StartSequence(KickbackRewardSequence());
    } else {
        m_backButton->SetInteractive(true);
        m_giftInfoButton->SetInteractive(true);
        m_sendGiftButton->SetInteractive(Game::GiftManager().CanSendGift());
    }
}

// Collects a row's images in child order, skipping children without an Image. The order matters,
// as DoPrizeImageAnimation takes the last one for the prize. A row outside 0 to 2 gives an empty
// list.
std::vector<Ref<Image>> GiftingPanel::RowImages(int row) const {
    const Ref<SceneObject> rows[] = {m_firstGiftItems, m_secondGiftItems, m_thirdGiftItems};
    std::vector<Ref<Image>> images;
    if (row < 0 || row > 2) return images;
    for (SceneObject* child : rows[row]->Children()) {
        if (const Ref<Image> image = child->GetComponent<Image>()) images.push_back(image);
    }
    return images;
}

// Dims all three rows, then lights those already paid. Rows whose kickback still waits stay dim
// until KickbackRewardSequence reaches them: with 1 paid and 2 waiting, only row 0 lights here.
void GiftingPanel::SetupGiftIcons() {
    m_sendGiftFullTimer->Owner()->SetActive(false);
    m_sendGiftHint->Owner()->SetActive(true);
    const bool canSend = Game::GiftManager().GiftsClaimedByUsers() < GiftManager::MAX_GIFTS_SENT;
    m_sendGiftButton->SetEnabled(canSend);
    m_sendGiftButton->SetInteractive(canSend && IsInteractive());
    for (int row = 0; row < 3; ++row) {
        for (const Ref<Image>& image : RowImages(row)) image->SetColor({1, 1, 1, 0.5f});
    }
    for (int row = 0; row < std::min(m_rewardsAlreadyClaimed, 3); ++row)
        StartSequence(DoPrizeImageAnimation(row, false));
    if (m_rewardsAlreadyClaimed >= 3) SetupFullSendTimer();
}

// Returns without touching the labels while a gift can be sent; SetupGiftIcons is what brings the
// hint back.
void GiftingPanel::SetupFullSendTimer() {
    if (Game::GiftManager().CanSendGift()) return;
    m_sendGiftFullTimer->Owner()->SetActive(true);
    m_sendGiftHint->Owner()->SetActive(false);
    const TimeSpan left = Game::GiftManager().GetTimeTillCanSendGift();
    // A started hour or minute counts as a whole one.
    if (left.TotalHours() >= 1) {
        // 2.2 hours left reads as 3, and exactly 1 hour as 1.
        m_sendGiftFullTimer->SetText(StringTable::LocaliseWithInsertions(
            "GAME/GIFT_PANEL_SEND_FULL", static_cast<int>(std::ceil(left.TotalHours()))));
    } else {
        // 59.2 minutes left reads as 60, and the lower bound of 1 keeps the text from showing 0.
        m_sendGiftFullTimer->SetText(StringTable::LocaliseWithInsertions(
            "GAME/GIFT_PANEL_SEND_FULL_MINUTES", std::max(1, static_cast<int>(std::ceil(left.TotalMinutes())))));
    }
}

void GiftingPanel::OnSendGift() { Game::Instance()->StartSequence(SendGiftSequence()); }

Sequence GiftingPanel::SendGiftSequence() {
    Logging::LogAlways("Gifting: Send Gift Clicked");
    const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
    // The blocker is also the signal that the send has finished: the loop below waits until the
    // callback hides it. A path through SendGift that never called back would leave the sequence
    // waiting.
    ui->ShowWaitingBlocker();
    // Recorded on the press itself, under the key OnPreShow checks before pulsing the button, so
    // the outcome of the send plays no part.
    Game::Onboarding().AcknowledgePoint("mailboxPressedSend", true);
    if (m_sendAnimationPulse) {
        m_sendAnimationPulse->SetEnabled(false);
        m_sendGiftButton->Owner()->SetLocalScale(1);
    }
    // Shared between this sequence and the callback, so the flag lives as long as either still
    // holds it.
    auto success = std::make_shared<bool>(false);
    Game::GiftManager().SendGift({&Game::GiftManager(), [ui, success](bool ok) {
                                      ui->HideWaitingBlocker();
                                      *success = ok;
                                      Logging::LogAlways("Gifting: Send Gift State = {}", ok);
                                  }});
    while (ui->IsShowingWatingBlocker()) co_await NextFrame();
    co_await Seconds(0.5f);
    // After a failed send no link is shared and no analytics event is posted.
    if (!*success) co_return;
    const Ref<GiftingPanel> panel = this;
    if (panel) panel->SetupGiftIcons();
    Game::GiftManager().SendShareLink();
    Logging::LogAlways("Gifting: Send Gift Sucess, calling Orvex");
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostGiftSent(*analytics);
}

// Pays the waiting claims row by row, starting after the rows already paid. With 2 paid and 3
// waiting, row 2 lights and pays KICKBACK_GEMS[2], and the other two claims are only booked by the
// second loop. KICKBACK_GEMS therefore needs an entry for each of the three rows.
Sequence GiftingPanel::KickbackRewardSequence() {
    const int remaining = m_rewardsRemainingToClaim, already = m_rewardsAlreadyClaimed;
    if (const Ref<UIHome> home = HomeUi()) {
        home->ShowTopBar();
        home->DisableOptionsButton();
    }
    // Keeps the panel's own buttons from closing it or sending a gift while claims are being paid.
    SetButtonsInteractive(false);
    // Each claim is booked in the frame that pays its gems, so that quitting halfway keeps the two together.
    int booked = 0;
    for (int row = already; row < 3 && booked < remaining; ++row) {
        if (row == 0 && booked == 0) co_await Seconds(0.5f);
        co_await DoPrizeImageAnimation(row, true);
        Game::GiftManager().ClaimNext();
        ++booked;
        AwardKickbackPrize("GM", KICKBACK_GEMS[row], row);
        co_await Seconds(0.5f);
    }
    // Claims beyond the third row earn nothing more, but are booked all the same.
    for (; booked < remaining; ++booked) Game::GiftManager().ClaimNext();
    co_await Seconds(2);
    m_giftInfoButton->SetInteractive(true);
    // Asked only now, after the bookings, rather than carried over from before them.
    m_sendGiftButton->SetInteractive(Game::GiftManager().CanSendGift());
    m_backButton->SetInteractive(true);
    if (const Ref<UIHome> home = HomeUi()) home->EnableOptionsButton();
    co_await Seconds(2);
    if (const Ref<UIHome> home = HomeUi()) home->DismissTopBar();
}

// Lights one row. Animated, the images before the last turn to the dot colour and pop one by one,
// then the prize pops in its own colour; a row of four takes 3 x 0.25 + 1 = 1.75 seconds. Without
// animation only the alpha rises to 1 and no wait is reached, so the row is lit in one go.
Sequence GiftingPanel::DoPrizeImageAnimation(int row, bool animate) {
    const std::vector<Ref<Image>> images = RowImages(row);
    for (size_t at = 0; at < images.size(); ++at) {
        const Ref<Image> image = images[at];
        const bool prize = at + 1 == images.size();
        Color color = prize || !animate ? image->GetColor() : m_greenDotsColor;
        color.a = 1;
        image->SetColor(color);
        if (!animate) continue;
        // Read before the tween starts, so that OnComplete can restore it: a dot at scale 1 grows
        // to 1.3 and is then set back to 1.
        const Vec3 size = image->Owner()->LocalScale();
        Sound::Play(prize ? "chestOpenBuild" : "showHint");
        const Ref<SceneObject> target = image->Owner();
        Tween::Scale(target, size * (prize ? 1.15f : 1.3f), prize ? 1.0f : 0.25f)
            .Ease(prize ? EaseType::OUT_CUBIC : EaseType::OUT_BACK)
            .OnComplete({target.Get(), [target, size] { target->SetLocalScale(size); }});
        // As long as the tween above, so the next image starts when this one has finished growing.
        co_await Seconds(prize ? 1.0f : 0.25f);
    }
}

// Only "ST" pays coins; any other code pays premium currency, as the "GM" of the kickbacks does.
// prizeNumber counts from 0, while analytics gets it counted from 1.
void GiftingPanel::AwardKickbackPrize(const std::string& currency, int amount, int prizeNumber) {
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    if (currency == "ST")
        inventory->CoinsPurchased(amount);
    else
        inventory->PremiumWon(amount);
    if (const Ref<UIHome> home = HomeUi()) home->UpdateCurrency(currency);
    if (!m_prizeLocations.empty()) {
        // With fewer locations than rows, the later prizes share the last one: prize 2 with two
        // locations uses index 1.
        const int at = std::clamp(prizeNumber, 0, static_cast<int>(m_prizeLocations.size()) - 1);
        if (const Ref<ParticleManager> particles = Game::Particles(); particles && m_prizeLocations[at]) {
            particles->Spawn("eventConfetti", m_prizeLocations[at]->Position());
        }
    }
    Sound::Play("confetti");
    Sound::Play("crowdHappy");
    if (const Ref<AchievementManager> achievements = Game::Achievements()) {
        achievements->OnCustomUnlock(AchievementManager::ACHIEVEMENT_TYPE::GIFTING_SENT, 1);
    }
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostKickbackReceived(*analytics, prizeNumber + 1);
    }
    // The sequence belongs to the game, not the panel. The lambda must stay free of captures: it
    // is a temporary, already destroyed when the coroutine resumes after the wait, so a captured
    // value would be read from a dead object.
    Game::Instance()->StartSequence([]() -> Sequence {
        co_await Seconds(0.5f);
        GameOrvex::Save().ForceWrite();
    }());
}

void GiftingPanel::OnClickBackButton() {
    if (m_parent) m_parent->UIOnExit();
}

void GiftingPanel::OnClickInfoButton() {
    if (m_parent) m_parent->SwitchState(GameStateGiftingPanelInfo::ID);
}
