#include "services/adverts/AdvertPlaceholder.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/host/GameOrvex.h"
#include "ui/OrvexUI.h"

REGISTER_TYPE(AdvertPlaceholder);

namespace {

Ref<AdvertPlaceholder> s_fullScreen;
Ref<AdvertPlaceholder> s_banner;
const ResetHook s_reset([] {
    s_fullScreen = nullptr;
    s_banner = nullptr;
});

// Formats without a case of their own get the interstitial term.
const char* KindTerm(AdNetwork::Format format) {
    switch (format) {
        case AdNetwork::Format::REWARDED: return "ADVERT/KIND_REWARDED";
        case AdNetwork::Format::REWARDED_INTERSTITIAL: return "ADVERT/KIND_REWARDED_INTERSTITIAL";
        case AdNetwork::Format::BANNER: return "ADVERT/KIND_BANNER";
        default: return "ADVERT/KIND_INTERSTITIAL";
    }
}

// Gives null while there is no UI, so callers check the result before using it.
Ref<AdvertPlaceholder> Add(const char* resource) {
    const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
    if (!ui) return nullptr;
    return ui->AddPanel(Resources::Load<AdvertPlaceholder>(resource));
}

}  // namespace

void AdvertPlaceholder::Describe(Fields& fields) {
    fields("m_kind", m_kind);
    fields("m_countdown", m_countdown);
    fields.Callable("OnClose", this, &AdvertPlaceholder::OnClose);
}

void AdvertPlaceholder::ShowFor(const AdNetwork::Advert& advert) {
    // The old panel goes first; overwriting the reference alone would leave it on screen with
    // nothing here to remove it.
    HideAll();
    s_fullScreen = Add(FULL_SCREEN_TEMPLATE);
    if (s_fullScreen) {
        s_fullScreen->Setup(KindTerm(advert.GetFormat()),
                            AdNetwork::Instance().BehaviourOf(advert.GetFormat()).watchSeconds);
    }
}

void AdvertPlaceholder::HideAll() {
    // Destroys the owning object, so the whole panel goes and not just this component.
    if (s_fullScreen) Destroy(s_fullScreen->Owner());
    s_fullScreen = nullptr;
}

void AdvertPlaceholder::ShowBanner(const AdNetwork::BannerView&, bool visible) {
    if (!visible) {
        if (s_banner) Destroy(s_banner->Owner());
        s_banner = nullptr;
        return;
    }
    // An existing banner is reused, so repeated show calls do not stack strips.
    if (!s_banner) s_banner = Add(BANNER_TEMPLATE);
    if (s_banner) s_banner->Setup(KindTerm(AdNetwork::Format::BANNER), 0);
}

void AdvertPlaceholder::Setup(const std::string& kindTerm, float seconds) {
    m_secondsLeft = seconds;
    if (m_kind) m_kind->SetTerm(kindTerm);
    // Fills in the countdown at once instead of leaving the template's text for a frame. This
    // already takes off one frame: 5 seconds less 0.1 is 4.9, which still reads 5.
    Update();
}

void AdvertPlaceholder::Update() {
    if (!m_countdown) return;
    // Unscaled time keeps the count running while the game is paused. It stops at 0, and reaching
    // 0 does not close the panel here.
    m_secondsLeft = std::max(0.0f, m_secondsLeft - Time::UnscaledDelta());
    m_countdown->SetText(fmt::format("{}", static_cast<int>(std::ceil(m_secondsLeft))));
}

void AdvertPlaceholder::OnClose() { AdNetwork::Instance().CloseShowing(); }
