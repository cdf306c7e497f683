#pragma once

#include <stdexcept>

#include "services/adverts/admob/AdSpaceAdMob.h"

/// A wall of offers. The network binding has none, so nothing makes one, and what it would need fails loudly.
class AdSpaceOfferWall : public AdSpaceAdMob {
public:
    using AdSpaceAdMob::AdSpaceAdMob;

    AdOfferTypes AdType() const override { return AdOfferTypes::OFFER_WALL; }
    std::string CurrentAdNetwork() const override { throw NotImplemented(); }
    bool IsAdInstanceValidToShow() const override { throw NotImplemented(); }
    void ListenForReadyEvents() override { throw NotImplemented(); }
    void StopListeningForReadyEvents() override { throw NotImplemented(); }
    void ListenForCompletionEvents() override { throw NotImplemented(); }
    void StopListeningForCompletionEvents() override { throw NotImplemented(); }

private:
    static std::logic_error NotImplemented() { return std::logic_error("AdSpaceOfferWall: not implemented"); }
};
