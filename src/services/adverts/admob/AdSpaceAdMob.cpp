/*
 * Turns the advert network's callbacks into actions on the ad space's flow. Callbacks built by
 * Later, Queued, QueuedFailure and LoadFullScreen all go through PostTo, which moves the work to
 * the main thread and drops it if the space has gone. The handlers then report loading, opening
 * and closing through PerformAction, while a failure goes straight to the current state.
 */
#include "services/adverts/admob/AdSpaceAdMob.h"

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/Tasks.h"
#include "framework/diagnostics/Logging.h"
#include "services/adverts/admob/AdProviderAdMob.h"
#include "services/consent/ConsentFeature.h"

// The cast is unchecked, so these spaces must be made with an AdProviderAdMob as their provider,
// as its SetupAdSpaces does.
AdProviderAdMob& AdSpaceAdMob::AdMob() const { return static_cast<AdProviderAdMob&>(Provider()); }

std::string AdSpaceAdMob::TypeName() const { return EnumTable::Of<AdOfferTypes>().NameOf(static_cast<int>(AdType())); }

void AdSpaceAdMob::PostTo(LifeId life, AdSpaceAdMob* space, std::function<void(AdSpaceAdMob&)> work) {
    Tasks::Post([life, space, work = std::move(work)] {
        // Tested when the task runs, not when it is posted, because the space can go in between.
        // The life check must come first: `space` is a raw pointer, and IsRetired may not be
        // called on a destroyed object.
        if (life.IsAlive() && !space->IsRetired()) work(*space);
    });
}

std::function<void()> AdSpaceAdMob::Later(std::function<void(AdSpaceAdMob&)> work) {
    // The life is taken now, while the space exists. When the network calls back, `self` is merely
    // handed on to the static PostTo and not dereferenced.
    return [life = Life(), self = this, work = std::move(work)] { PostTo(life, self, work); };
}

std::function<void()> AdSpaceAdMob::Queued(void (AdSpaceAdMob::*handler)()) {
    return Later([handler](AdSpaceAdMob& space) { (space.*handler)(); });
}

AdNetwork::Request AdSpaceAdMob::GetAdRequest() const {
    AdNetwork::Request request;
    // A bit test, so other limiting flags set alongside this one make no difference.
    if (Provider().GetAdLimiting() & static_cast<int>(ConsentFeature::AdLimitingFlags::DO_NOT_TRACK)) {
        Logging::LogIfDebug("Tagging {} as do not track", TypeName());
        request.extras["npa"] = "1";
    }
    return request;
}

void AdSpaceAdMob::LoadFullScreen(AdNetwork::Format format, std::string failedLine, std::string loadedLine, Keep keep) {
    AdNetwork::Instance().Load(format, UnitId(), GetAdRequest(),
                               [life = Life(), self = this, failedLine, loadedLine, keep](
                                   std::shared_ptr<AdNetwork::Advert> advert, std::optional<std::string> error) {
                                   // Kept on the main thread too: the network may answer from anywhere.
                                   PostTo(life, self,
                                          [advert, error, failedLine, loadedLine, keep](AdSpaceAdMob& space) {
                                              // Either sign of failure is enough: an advert that
                                              // arrives together with an error is not kept.
                                              if (!advert || error) {
                                                  Logging::LogError("{}{}", failedLine, error.value_or(""));
                                                  space.HandleFailure("Failed to load", error.value_or(""));
                                                  return;
                                              }
                                              Logging::LogAlways("{}{}", loadedLine, advert->ResponseInfo());
                                              // The advert is stored before AD_READY is sent, so
                                              // whatever reacts to that action finds it in place.
                                              keep(space, advert);
                                              space.HandleOnAdLoaded();
                                          });
                               });
}

void AdSpaceAdMob::CancelStaleShow() {
    Logging::LogError(
        "Show called for {} but it is no longer loaded, or the ad instance was destroyed before it was "
        "shown",
        TypeName());
    PerformAction(ActionType::CANCEL_AD);
}

void AdSpaceAdMob::LogAdapter() const {
    Logging::LogIfDebug("Adverts: {} shown through {}", TypeName(), CurrentAdNetwork());
}

void AdSpaceAdMob::HandleOnAdLoaded() {
    Logging::LogIfDebug("{} with id {} loaded", TypeName(), UnitId());
    PerformAction(ActionType::AD_READY);
}

void AdSpaceAdMob::HandleOnAdOpened() {
    Logging::LogIfDebug("{} with id {} opened", TypeName(), UnitId());
    PerformAction(ActionType::AD_SHOWN);
}

void AdSpaceAdMob::HandleOnAdClosed() {
    Logging::LogIfDebug("{} with id {} closed", TypeName(), UnitId());
    PerformAction(ActionType::CLOSE_AD);
}

void AdSpaceAdMob::HandleOnAdPaid(const AdNetwork::PaidValue& value) {
    Logging::LogIfDebug("{} with id {} paid", TypeName(), UnitId());
    // The adapter is looked up when this runs, not when the advert was paid, so the advert must
    // still be held for its name to be reported.
    AdMob().HandleAdPaidEvent(CurrentAdNetwork(), value);
}

void AdSpaceAdMob::HandleFailure(const std::string& line, const std::string& message) {
    Logging::LogIfDebug("{} {} {} : {}", line, TypeName(), UnitId(), message);
    // With no current state the failure is logged and goes no further.
    if (const auto state = State()) state->ProcessAction(ActionType::AD_FAILED);
}

std::function<void(const std::string&)> AdSpaceAdMob::QueuedFailure(std::string line) {
    // The line is fixed when the callback is built; the message comes with the network's call and
    // is copied into the queued work.
    return LaterWith<std::string>(
        [line](AdSpaceAdMob& space, const std::string& message) { space.HandleFailure(line, message); });
}
