#pragma once

#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Fields.h"
#include "engine/core/Gradient.h"

class Sprite;

/// One live particle. Its position and velocity are in the space that its system simulates in.
struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1;   ///< Seconds.
    float size = 1;                ///< Width at birth, in units.
    float rotation = 0, spin = 0;  ///< Degrees, and degrees a second.
    Color color = Color::WHITE;    ///< At birth.
    int sprite = 0;
};

/// A value that each particle draws for itself. Content writes one number, or [min, max].
struct ParticleRange {
    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);

    float min = 0, max = 0;
};

/// Where particles are born and which way they leave, in the system's own space.
enum class ParticleShape {
    DISC,  ///< Anywhere inside, heading outward.
    RING,  ///< On the rim, heading outward.
    BOX,   ///< Anywhere inside, heading up.
};

/// All that content says about a particle effect: how particles are born, move and look.
struct ParticleEmitter {
    struct Burst {
        void Describe(Fields& fields);
        bool ReadShorthand(const Json& json);  ///< [time, count]

        float time = 0;
        int count = 0;
    };

    void Describe(Fields& fields);

    float duration = 1;  ///< Seconds of emission, or of one loop.
    float delay = 0;
    bool loop = false;
    float rate = 0;  ///< Particles a second.
    std::vector<Burst> bursts;
    int maxParticles = 500;

    ParticleShape shape = ParticleShape::DISC;
    Vec2 shapeScale;   ///< The radii of a disc or ring; the whole size of a box.
    float arc = 360;   ///< Degrees of a disc or ring that emit, centred on up.
    float spread = 0;  ///< Degrees by which a heading may stray to either side.

    ParticleRange lifetime{1, 1}, speed, size{1, 1}, rotation, spin;
    Color startColor = Color::WHITE;
    Gradient palette;  ///< Each particle draws a colour from it, which multiplies the start colour.
    std::vector<Ref<Sprite>> sprites;

    Vec2 gravity;             ///< Units a second squared.
    float drag = 0;           ///< The rate at which speed decays, per second.
    bool worldSpace = false;  ///< Whether particles stay behind when the system moves.
    Curve sizeOverLife = Curve::Constant(1);
    Gradient colorOverLife;
    bool alignToVelocity = false;  ///< The sprite's top points the way the particle moves.
};
