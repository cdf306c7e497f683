#pragma once

#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"

class Fish;

/// The mouth of a fish in the home tank: a trigger that, on first touching a food pellet, has the fish eat it.
class FishFoodConsumeCollider : public Component, public ContactListener {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Ref<Collider2D> other) override;

private:
    Ref<Fish> m_fish;
};
