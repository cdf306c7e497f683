/*
 * Maps the effect settings to named content fields, and lets ranges and bursts be written in a
 * short array form as well as field by field.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/render/Sprite.h"

void ParticleRange::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

// A bare 3 has no elements, so both ends fall back to 3; [1, 4] gives 1 and 4. The fields are
// written before the form is judged, so they have changed even when this returns false.
bool ParticleRange::ReadShorthand(const Json& json) {
    min = json.At(0).AsFloat(json.AsFloat());
    max = json.At(1).AsFloat(min);
    return json.IsNumber() || json.Items().size() == 2;
}

void ParticleEmitter::Burst::Describe(Fields& fields) {
    fields("time", time);
    fields("count", count);
}

// [0.5, 20] means 20 particles half a second into the emission.
bool ParticleEmitter::Burst::ReadShorthand(const Json& json) {
    time = json.At(0).AsFloat();
    count = json.At(1).AsInt();
    return json.Items().size() == 2;
}

void ParticleEmitter::Describe(Fields& fields) {
    fields("duration", duration);
    fields("delay", delay);
    fields("loop", loop);
    fields("rate", rate);
    fields("bursts", bursts);
    fields("maxParticles", maxParticles);
    fields("shape", shape);
    fields("shapeScale", shapeScale);
    fields("arc", arc);
    fields("spread", spread);
    fields("lifetime", lifetime);
    fields("speed", speed);
    fields("size", size);
    fields("rotation", rotation);
    fields("spin", spin);
    fields("startColor", startColor);
    fields("palette", palette);
    fields("sprites", sprites);
    fields("gravity", gravity);
    fields("drag", drag);
    fields("worldSpace", worldSpace);
    fields("sizeOverLife", sizeOverLife);
    fields("colorOverLife", colorOverLife);
    fields("alignToVelocity", alignToVelocity);
}
