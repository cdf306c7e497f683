#pragma once

#include "engine/scene/Component.h"
#include "world/fish/FishTrail.h"

/// Lays out one trail with props of its own when it starts, for looking at a trail's look by itself.
class TestFishTrail : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    Ref<FishTrail> m_trail;
    FishTrail::FishTrailProps m_trailProps;
};
