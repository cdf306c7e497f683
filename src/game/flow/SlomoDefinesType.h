#pragma once

#include "engine/assets/Asset.h"

class SlowMoProps;

/// The slow motion of the game's big moments.
class SlomoDefinesType : public Asset {
public:
    void Describe(Fields& fields) override;

    /// When a big reward lands.
    Ref<SlowMoProps> BigRewardSlomo() const { return m_bigRewardSlomo; }

private:
    Ref<SlowMoProps> m_bigRewardSlomo;
};
