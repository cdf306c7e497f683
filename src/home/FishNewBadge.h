#pragma once

#include "engine/scene/Component.h"

class Sprite;

/// The badge over a home fish: a mission's icon and progress, an optional bounce to draw the eye, and a gem reward.
// PENDING: the badge's look and behaviour, with the home screen.
class FishNewBadge : public Component {
public:
    void SetSprite(Ref<Sprite> /*sprite*/, float /*progress*/, bool /*showMission*/, bool /*doAttract*/,
                   int /*gemRewardAmount*/) {}
};
