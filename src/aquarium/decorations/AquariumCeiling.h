#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/scene/Component.h"
#include "world/entities/EntityTemplateBase.h"

class Sprite;

/// The water's surface over the aquarium: a tap on it counts as a tap on the terrain there.
class AquariumCeiling : public Component, public IAquariumTappable {};

/// An entity template of the aquarium that carries a single sprite.
class TemplateAquariumBasic : public EntityTemplateBase {
public:
    void Describe(Fields& fields) override;
    Ref<::Sprite> Sprite() const { return m_sprite; }

private:
    Ref<::Sprite> m_sprite;
};
