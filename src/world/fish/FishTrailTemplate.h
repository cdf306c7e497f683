#pragma once

#include "world/entities/EntityTemplateBase.h"
#include "world/fish/FishTrail.h"

/// One ribbon trail of a species: a child of its template object, whose transform places the trail on the body.
class FishTrailTemplate : public EntityTemplateBase {
public:
    void Describe(Fields& fields) override;

    FishTrail::FishTrailProps m_trailProps;
};
