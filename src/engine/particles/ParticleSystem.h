#pragma once

#include <random>
#include <span>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"

/// Emits, moves and draws flat particles, which take the scale of their object. Systems on objects below it are its
/// children: they play, stop and count as alive with it. Deactivating the object stops and clears it.
///
/// It draws from a generator of its own, so that effects never change the course of a seeded game.
class ParticleSystem : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    /// From now on cameras leave it out, and the caller draws it with `DrawParticles`.
    void HandOverDrawing() { m_drawnByOther = true; }
    void DrawParticles(Batcher& batcher, Color tint) const;

    /// A particle as the next draw lays it: its quad in the world (a corner and its two sides) and its colour.
    struct DrawnQuad {
        Vec3 corner, across, up;
        Color color;
    };
    /// The particles of this system alone, as the next draw lays them, for whoever must know what covers the screen.
    std::vector<DrawnQuad> DrawnQuads() const;

    ParticleEmitter& Emitter() { return m_emitter; }
    /// For as long as no particle is emitted or stepped. They may be changed.
    std::span<Particle> Particles() { return m_particles; }

    /// Begins emitting from the start, unless it is emitting already.
    void Play(bool withChildren = true);
    /// Ends the emission; the particles live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool IsEmitting() const { return m_emitting; }
    /// Whether there are particles, or more to come.
    bool IsAlive(bool withChildren = true) const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void LateUpdate() override;
    void MoveParticles(float seconds);
    void AdvanceEmission(float seconds);
    void EmitBetween(float from, float to);
    Particle NewParticle();
    float Roll(ParticleRange range = {0, 1});
    template <class Function>
    void ForEach(bool withChildren, Function function);
    /// Calls `lay(sprite, toWorld, area, colour)` for each particle that has a sprite to draw.
    template <class Function>
    void ForEachQuad(Color tint, Function lay) const;

    ParticleEmitter m_emitter;
    bool m_playOnEnable = true;
    bool m_unscaledTime = false;

    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_emitting = false;
    bool m_drawnByOther = false;
    float m_time = 0;  ///< Into the emission; negative during its delay.
    float m_owed = 0;  ///< The part of a particle that the rate has built up.
};
