/*
 * Plays the part of an advert network with timers in place of a server. Load hands out an Advert
 * after a delay; Advert::Show spends it and passes it to BeginShow, which puts it up through the
 * presenter and schedules its end. That timer or CloseShowing then reaches EndShow, which takes it
 * down and sends reward and close. m_showing, m_onReward and m_showNumber describe the current
 * full-screen showing, and the number tells a timer whether its showing is still the current one.
 * Listeners are called through Later, which posts each call as a task.
 */
#include "platform/adverts/AdNetwork.h"

#include "engine/core/ResetHook.h"
#include "engine/core/Tasks.h"
#include "engine/sequence/Scheduler.h"

namespace {

const ResetHook s_reset([] { AdNetwork::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);

/// What the house placeholder "earns" for each showing, in millionths of the currency.
constexpr int64_t HOUSE_VALUE_MICROS = 1500;

bool IsRewarded(AdNetwork::Format format) {
    return format == AdNetwork::Format::REWARDED || format == AdNetwork::Format::REWARDED_INTERSTITIAL;
}

}  // namespace

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

void AdNetwork::ResetForTests() {
    m_initialised = false;
    m_muted = false;
    m_configuration = {};
    m_behaviours.clear();
    m_mediationConsent.clear();
    m_requests.clear();
    m_presenter = {};
    m_showing.reset();
    m_onReward = {};
    // Counted on, not set back to zero, because a timer from before the reset still holds its old
    // number. Starting again at 0 would make the next showing number 1, and an old timer for
    // showing 1 could then end it too soon.
    ++m_showNumber;
}

const AdNetwork::Behaviour& AdNetwork::BehaviourOf(Format format) const {
    // A format with no behaviour of its own fills after 0.5 s and plays for 4 s. It is static
    // because a reference to it is returned.
    static const Behaviour usual;
    const auto found = m_behaviours.find(format);
    return found == m_behaviours.end() ? usual : found->second;
}

void AdNetwork::Later(float seconds, std::function<void()> call) {
    if (seconds <= 0) {
        Tasks::Post(std::move(call));
        return;
    }
    // The delegate owns its copy of the lambda and frees it, which the analyzer does not follow.
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
    Scheduler::CallDelayed(seconds, {this, [call] { Tasks::Post(call); }}, Segment::REAL_TIME);
}

void AdNetwork::Initialise(std::function<void(const std::string&)> onComplete) {
    Later(0, [this, onComplete] {
        m_initialised = true;
        if (onComplete) onComplete("ready");
    });
}

void AdNetwork::Load(Format format, const std::string& unitId, const Request& request, LoadCallback onLoaded) {
    // Recorded before the outcome is chosen, so requests that fail or get no answer are listed as
    // well.
    m_requests.push_back(request);
    const Behaviour& behaviour = BehaviourOf(format);
    if (behaviour.load == Behaviour::Load::SILENT) return;
    // An empty unit id gets "No fill" even where the format is set to fill.
    if (behaviour.load == Behaviour::Load::FAIL || unitId.empty()) {
        Later(behaviour.loadSeconds, [onLoaded] { onLoaded(nullptr, "No fill"); });
        return;
    }
    // Made at the request, so the advert's hour of life already runs while loadSeconds pass.
    auto advert = std::make_shared<Advert>(format, unitId);
    Later(behaviour.loadSeconds, [onLoaded, advert] { onLoaded(advert, std::nullopt); });
}

void AdNetwork::Advert::Show(std::function<void(const Reward&)> onReward) {
    AdNetwork& network = AdNetwork::Instance();
    if (!CanShowAd()) {
        const char* why = IsStale() && !m_used ? "The advert has expired" : "The advert was already shown";
        network.Later(0, [advert = shared_from_this(), why] {
            if (advert->m_callbacks.failed) advert->m_callbacks.failed(why);
        });
        return;
    }
    // Set before BeginShow, so the advert is spent even if the showing fails or stays silent, and
    // a second Show is refused.
    m_used = true;
    network.BeginShow(shared_from_this(), std::move(onReward));
}

void AdNetwork::BeginShow(const std::shared_ptr<Advert>& advert, std::function<void(const Reward&)> onReward) {
    // The callbacks are looked up when they fire, so that one detached in the meantime is not called.
    const Behaviour& behaviour = BehaviourOf(advert->GetFormat());
    if (behaviour.show == Behaviour::Show::SILENT) return;
    if (behaviour.show == Behaviour::Show::FAIL) {
        Later(0.2f, [advert] {
            if (advert->m_callbacks.failed) advert->m_callbacks.failed("The advert could not be shown");
        });
        return;
    }
    const int show = ++m_showNumber;
    m_showing = advert;
    m_onReward = std::move(onReward);
    if (m_presenter.showFullScreen) m_presenter.showFullScreen(*advert);
    Later(0.1f, [advert] {
        if (advert->m_callbacks.opened) advert->m_callbacks.opened();
    });
    Later(0.15f, [advert] {
        if (advert->m_callbacks.impression) advert->m_callbacks.impression();
        // 1500 millionths make 0.0015 USD for each showing.
        if (advert->m_callbacks.paid) advert->m_callbacks.paid({HOUSE_VALUE_MICROS, "USD", 3});
    });
    const float end = behaviour.watchSeconds;
    Scheduler::CallDelayed(end,
                           {this,
                            [this, show, finished = behaviour.show != Behaviour::Show::CLOSE_EARLY] {
                                // If the player closes showing 1, EndShow moves the number to 2
                                // and the next showing gets 3. The first timer still holds 1, so
                                // it leaves the new advert alone.
                                if (show == m_showNumber) EndShow(finished);
                            }},
                           Segment::REAL_TIME);
}

void AdNetwork::CloseShowing() {
    if (m_showing) EndShow(false);
}

void AdNetwork::EndShow(bool finished) {
    // Taken out before the presenter is called, so a presenter that calls CloseShowing while
    // hiding finds nothing showing and the advert ends once.
    const std::shared_ptr<Advert> advert = std::move(m_showing);
    m_showing.reset();
    ++m_showNumber;
    if (!advert) return;
    if (m_presenter.hideFullScreen) m_presenter.hideFullScreen();
    const bool rewardLate = BehaviourOf(advert->GetFormat()).show == Behaviour::Show::REWARD_AFTER_CLOSE;
    std::function<void(const Reward&)> onReward = std::move(m_onReward);
    m_onReward = {};
    const bool rewarded = finished && IsRewarded(advert->GetFormat()) && onReward;
    // The reward is normally posted ahead of the close. With REWARD_AFTER_CLOSE it comes 0.2 s
    // later, so a listener cannot take the close to mean that no reward will follow.
    if (rewarded && !rewardLate) Later(0, [onReward] { onReward({"pearls", 1}); });
    Later(0, [advert] {
        if (advert->m_callbacks.closed) advert->m_callbacks.closed();
    });
    if (rewarded && rewardLate) Later(0.2f, [onReward] { onReward({"pearls", 1}); });
}

std::shared_ptr<AdNetwork::BannerView> AdNetwork::CreateBanner(const std::string& unitId, int width, int height,
                                                               int position) {
    return std::make_shared<BannerView>(unitId, width, height, position);
}

void AdNetwork::BannerView::Load(const Request& request) {
    AdNetwork& network = AdNetwork::Instance();
    network.m_requests.push_back(request);
    const Behaviour& behaviour = network.BehaviourOf(Format::BANNER);
    if (behaviour.load == Behaviour::Load::SILENT || m_destroyed) return;
    const bool fill = behaviour.load == Behaviour::Load::FILL && !m_unitId.empty();
    // The handlers are copied now, so they must be set before Load. The delayed call holds these
    // copies and not the view, which may be gone by then.
    auto loaded = onLoaded;
    auto failed = onLoadFailed;
    network.Later(behaviour.loadSeconds, [fill, loaded, failed] {
        if (fill && loaded) loaded();
        if (!fill && failed) failed("No fill");
    });
}

void AdNetwork::BannerView::Show() {
    if (m_destroyed) return;
    m_visible = true;
    if (const auto& present = AdNetwork::Instance().m_presenter.banner) present(*this, true);
}

void AdNetwork::BannerView::Hide() {
    m_visible = false;
    if (const auto& present = AdNetwork::Instance().m_presenter.banner) present(*this, false);
}

void AdNetwork::BannerView::Destroy() {
    // Hidden first, so the presenter takes the strip down; after that, Show and Load do nothing
    // more for this view.
    Hide();
    m_destroyed = true;
}

void AdNetwork::SetMediationConsent(const std::string& network, const std::string& key, const std::string& value) {
    m_mediationConsent[network][key] = value;
}

std::optional<std::string> AdNetwork::MediationConsent(const std::string& network, const std::string& key) const {
    const auto found = m_mediationConsent.find(network);
    // Nothing means that the key was never set, which differs from a value set to an empty string.
    if (found == m_mediationConsent.end()) return std::nullopt;
    const auto value = found->second.find(key);
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}
