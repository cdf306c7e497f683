/*
 * Finds the systems once, inactive ones included, when the component is created, takes over their
 * drawing, and draws them in hierarchy order.
 */
#include "engine/particles/CanvasParticles.h"

#include "engine/particles/ParticleSystem.h"

REGISTER_TYPE(CanvasParticles);

void CanvasParticles::OnCreated() {
    Graphic::OnCreated();
    m_systems = GetComponentsInChildren<ParticleSystem>(true);
    for (const Ref<ParticleSystem>& system : m_systems) system->HandOverDrawing();
}

void CanvasParticles::Draw(Batcher& batcher, float alpha) {
    for (const Ref<ParticleSystem>& system : m_systems) {
        // A system destroyed since creation leaves an empty reference here.
        if (system) system->DrawParticles(batcher, GetColor().WithAlpha(Alpha() * alpha));
    }
}
