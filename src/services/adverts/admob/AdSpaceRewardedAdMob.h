#pragma once

#include "engine/sequence/Sequence.h"
#include "services/adverts/admob/AdSpaceAdMob.h"

/// What the two rewarded kinds share: the reward decides the result. A reward may come a little after the close, so
/// the close waits up to half a second of real time for it; an advert on screen for `antiStingyTime` seconds pays even
/// if the network never says so.
class AdSpaceRewardedAdMob : public AdSpaceAdMob {
public:
    static constexpr float WAIT_FOR_REWARD = 0.5f;  ///< Real seconds after the close.

    using AdSpaceAdMob::AdSpaceAdMob;

    void Close() override;
    void Complete() override;
    bool WasRewarded() const { return m_wasRewarded; }

protected:
    /// Main thread.
    void OnRewarded(const AdNetwork::Reward& reward, const std::string& line);
    virtual const char* CompleteName() const = 0;

    bool m_wasRewarded = false;
    SequenceHandle m_waitToCloseTimeoutHandle;
};
