#pragma once

#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"

class Fish;

/// Sits on the fish's death outline and tells the fish when a hazard touches it. Hazards are known by their layer.
class FishDeathCollider : public Component, public ContactListener {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Ref<Collider2D> other) override;

private:
    Ref<Fish> m_fish;
};
