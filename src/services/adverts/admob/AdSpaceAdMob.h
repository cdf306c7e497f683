#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adverts/AdNetwork.h"
#include "services/adverts/AdSpace.h"

class AdProviderAdMob;

/// An ad space over the advert network. The network calls back from outside the game's frame, so every callback is
/// brought to the main thread first, and one that arrives after the space was dropped does nothing.
class AdSpaceAdMob : public AdSpace {
public:
    static constexpr const char* NO_AD_NETWORK = "unknown";

    using AdSpace::AdSpace;

    /// The mediation adapter of the loaded advert; "unknown" without one.
    virtual std::string CurrentAdNetwork() const = 0;
    virtual bool IsAdInstanceValidToShow() const = 0;
    virtual void HandleOnAdClosed();
    virtual void HandleOnAdPaid(const AdNetwork::PaidValue& value);

    bool IsReadyToShow() const override { return IsAdInstanceValidToShow() && AdSpace::IsReadyToShow(); }
    void HandleOnAdLoaded();
    void HandleOnAdOpened();
    /// A failed load or show goes to the current state as AD_FAILED. Main thread.
    void HandleFailure(const std::string& line, const std::string& message);
    std::string TypeName() const;

protected:
    using Keep = void (*)(AdSpaceAdMob& space, std::shared_ptr<AdNetwork::Advert> advert);

    /// Loads a full-screen advert; on the main thread `keep` takes it, or the error line is written and the failure
    /// goes to the flow. The two lines are followed by the network's error or response.
    void LoadFullScreen(AdNetwork::Format format, std::string failedLine, std::string loadedLine, Keep keep);
    /// For an advert that can no longer be shown when its turn comes: the error line, and the request ends.
    void CancelStaleShow();
    /// Non-personalised when the player's choices say "do not track".
    AdNetwork::Request GetAdRequest() const;
    /// The network's failure callback, queued; `line` is "Failed to load" or "Failed to show".
    std::function<void(const std::string&)> QueuedFailure(std::string line);
    /// Runs `work` on the main thread at the next frame, unless this space has gone or been dropped by then.
    void Queue(std::function<void(AdSpaceAdMob&)> work) { PostTo(Life(), this, std::move(work)); }
    static void PostTo(LifeId life, AdSpaceAdMob* space, std::function<void(AdSpaceAdMob&)> work);
    /// A network callback that queues `work`; safe to call after this space has gone.
    std::function<void()> Later(std::function<void(AdSpaceAdMob&)> work);
    template <class Arg>
    std::function<void(const Arg&)> LaterWith(std::function<void(AdSpaceAdMob&, const Arg&)> work) {
        return [life = Life(), self = this, work](const Arg& arg) {
            PostTo(life, self, [work, arg](AdSpaceAdMob& space) { work(space, arg); });
        };
    }
    /// Wraps a network callback so that it is queued.
    std::function<void()> Queued(void (AdSpaceAdMob::*handler)());
    void LogAdapter() const;
    AdProviderAdMob& AdMob() const;
};
