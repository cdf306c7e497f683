#pragma once

#include <vector>

#include "engine/canvas/graphics/Graphic.h"

class ParticleSystem;

/// Draws the particle systems on and below its object as part of a canvas: in the canvas's order, clipped and faded
/// with it. Their sizes and speeds are then in canvas units.
class CanvasParticles : public Graphic {
public:
    CanvasParticles() : Graphic(false) {}

    void Draw(Batcher& batcher, float alpha) override;

protected:
    void OnCreated() override;
    void BuildMesh(QuadMesh&, const Rect&) const override {}

private:
    std::vector<Ref<ParticleSystem>> m_systems;
};
