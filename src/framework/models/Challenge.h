#pragma once

#include "engine/core/Fields.h"

struct Challenge {
    void Describe(Fields& fields) { fields("challengeId", challengeId); }

    std::string challengeId;
};
