/*
 * Keeps a button in step with the news state of the central client and opens the news dialog from
 * it. `UpdateState` is the centre: it runs on show and on each news event, and decides whether the
 * button is visible, opens the dialog by itself or bobs. The bob is an endless sequence that moves
 * the icon around the position saved in `OnCreated`, so every change of state stops the running
 * sequences first.
 */
#include "live/news/UiNewsButton.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Easing.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "live/central/NewsUpdate.h"
#include "live/news/UiDialogNews.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(UiNewsButton);

namespace {

using NewsState = ZarnowCentralClient::NewsState;

// Dereferences the component without a test, so the icon's object must carry a `RectTransform`.
RectTransform& IconTransform(const Ref<Image>& icon) { return *icon->Owner()->GetComponent<RectTransform>(); }

}  // namespace

void UiNewsButton::Describe(Fields& fields) {
    fields.Required("m_iconOpen", m_iconOpen);
    fields.Required("m_iconUnopened", m_iconUnopened);
    fields.Required("m_icon", m_icon);
    fields.Callable("OnTapped", this, &UiNewsButton::OnTapped);
}

// Must be read before any bob has moved the icon, since each offset and each reset is measured
// from it.
void UiNewsButton::OnCreated() { m_iconBasePos = IconTransform(m_icon).AnchoredPosition(); }

void UiNewsButton::OnShow() {
    UpdateState();
    // `OnShow` may come twice without a hide between; the state is refreshed each time, but the
    // listener is added once.
    if (m_listening) return;
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::ZarnCentral::OnNewsUpdated,
                                                          {this, &UiNewsButton::UpdateState});
    m_listening = true;
}

void UiNewsButton::OnHide() {
    // Names the same object and method as in `OnShow`, which is what identifies the listener to
    // remove.
    GameOrvex::FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::ZarnCentral::OnNewsUpdated,
                                                                 {this, &UiNewsButton::UpdateState});
    m_listening = false;
    StopAllSequences();
}

void UiNewsButton::UpdateState() {
    m_state = GameOrvex::ZarnowCentral().GetNewsState();
    // The listener stays registered while the object is inactive, so a later news event can bring
    // the button back through this method.
    if (m_state == NewsState::NONE) {
        StopAllSequences();
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    // News of this kind opens without a tap, and the call below then gets false, so the icon rests
    // with its open sprite instead of bobbing.
    if (m_state == NewsState::IMMEDIATE_UNREAD_NEWS) OpenNews();
    SetAttract(m_state == NewsState::UNREAD_NEWS);
}

void UiNewsButton::OnTapped() {
    // Only a state that has news to show reacts; with `NONE` the tap does nothing.
    if (m_state != NewsState::OLD_NEWS && m_state != NewsState::UNREAD_NEWS &&
        m_state != NewsState::IMMEDIATE_UNREAD_NEWS) {
        return;
    }
    SetAttract(false);
    OpenNews();
}

void UiNewsButton::OpenNews() {
    const std::shared_ptr<ZarnowCentralClient::NewsUpdate> news = GameOrvex::ZarnowCentral().GetNews();
    // The state was read earlier than the news, so the news is checked on its own.
    if (!news) return;
    UiDialogNews::Setup setup;
    setup.resourceId = UiDialogNews::RESOURCE_ID;
    setup.news = news;
    setup.SetupButton(DialogResult::OK);
    GameOrvex::OrvexUI()->DialogManager().ShowDialog(std::move(setup));
}

void UiNewsButton::SetAttract(bool attract) {
    // Stopping first keeps a repeated update from running two bobs on one icon.
    StopAllSequences();
    if (attract) {
        m_icon->SetSprite(m_iconUnopened);
        StartSequence(CoAttract());
    } else {
        // The stop may have caught the icon in mid-air, so it is put back by hand.
        IconTransform(m_icon).SetAnchoredPosition(m_iconBasePos);
        m_icon->SetSprite(m_iconOpen);
    }
}

Sequence UiNewsButton::CoAttract() {
    RectTransform& icon = IconTransform(m_icon);
    // Never returns by itself; it lasts until `StopAllSequences`. One round is a rise of 1/4 s, a
    // fall of 1/3 s and the rest of 3 s, about 3.6 s in all.
    for (;;) {
        for (float t = 0; t < 1; t += Time::Delta() * 4) {
            icon.SetAnchoredPosition(m_iconBasePos +
                                     Vec2(0, ATTRACT_HEIGHT * Easing::Evaluate(EaseType::OUT_CUBIC, t)));
            co_await NextFrame();
        }
        for (float t = 0; t < 1; t += Time::Delta() * 3) {
            // The easing runs from 0 to 1, so the height goes from 20 down to 0 and the bounce
            // happens at the bottom.
            const float height = ATTRACT_HEIGHT * (1 - Easing::Evaluate(EaseType::OUT_BOUNCE, t));
            icon.SetAnchoredPosition(m_iconBasePos + Vec2(0, height));
            co_await NextFrame();
        }
        // The last step of the loop falls just short of the end, so the exact base position is
        // restored before the rest.
        icon.SetAnchoredPosition(m_iconBasePos);
        co_await Seconds(ATTRACT_REST);
    }
}
