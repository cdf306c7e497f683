/*
 * Simulates particles on the CPU and lays each one as a sprite quad. Play only resets the clock
 * and sets the emitting flag; LateUpdate then moves the living particles and afterwards advances
 * the clock, which emits by bursts and by rate. Every birth passes through Emit, which holds the
 * cap. Drawing and DrawnQuads share ForEachQuad, so what is reported matches what is drawn.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

#include "engine/render/Batcher.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/Texture.h"

REGISTER_TYPE(ParticleSystem);

namespace {

// Keeps AdvanceEmission finite: a looping emitter with a duration of zero would never use up its
// time.
constexpr float MIN_DURATION = 0.01f;

/// The direction that lies `degrees` counter-clockwise from up.
Vec2 Heading(float degrees) { return {-std::sin(degrees * Math::DEG_TO_RAD), std::cos(degrees * Math::DEG_TO_RAD)}; }

// Each system is asked about itself alone, because the recursion here already visits everything
// below the object.
bool AnyAlive(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
        if (system && system->IsAlive(false)) return true;
    }
    return std::ranges::any_of(object.Children(), [](const SceneObject* child) { return AnyAlive(*child); });
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    Renderer::Describe(fields);
    m_emitter.Describe(fields);
    fields("m_playOnEnable", m_playOnEnable);
    fields("m_unscaledTime", m_unscaledTime);
    // For content that starts an effect by name: "#sparkles:Play(true)" plays it with the systems below it.
    fields.Callable("Play", this, &ParticleSystem::Play);
}

// Without the multiplication, systems with neighbouring ids would start from neighbouring seeds
// and so with similar first rolls.
void ParticleSystem::OnCreated() { m_random.seed(static_cast<uint32_t>(Owner()->InstanceId()) * 0x9E3779B1u); }

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (m_playOnEnable) Play(false);
}

// Stopping matters for the next enabling too, since Play leaves a system that is still emitting
// untouched.
void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    Stop(false);
    Clear(false);
}

template <class Function>
void ParticleSystem::ForEach(bool withChildren, Function function) {
    if (!withChildren) return function(*this);
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) function(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // The activity test comes first, so an inactive system is not marked as emitting and can
        // still be played later.
        if (!system.IsActiveAndEnabled() || std::exchange(system.m_emitting, true)) return;
        // A delay of 2 starts the clock at -2, and nothing is emitted until it passes zero.
        system.m_time = -system.m_emitter.delay;
        system.m_owed = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    return m_emitting || !m_particles.empty() || (withChildren && AnyAlive(*Owner()));
}

void ParticleSystem::LateUpdate() {
    // The unscaled delta is capped here so that a long stall does not become one huge step.
    const float seconds = m_unscaledTime ? std::min(Time::UnscaledDelta(), Time::MAX_DELTA) : Time::Delta();
    // Moving comes before emitting, so newborn particles are first drawn at their birthplace with
    // an age of zero.
    MoveParticles(seconds);
    AdvanceEmission(seconds);
}

void ParticleSystem::MoveParticles(float seconds) {
    // Exponential decay gives the same slowing at any frame rate: two half steps multiply to one
    // whole step. A drag of 1 over half a second keeps about 0.61 of the speed.
    const float kept = std::exp(-m_emitter.drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + Vec3(m_emitter.gravity, 0) * seconds) * kept;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// Splits the step at the ends of loops so that no time is lost. With a looping duration of 1, a
// clock at 0.9 and a step of 0.3, it emits from 0.9 to 1, then from 0 to 0.2, and leaves the clock
// at 0.2. Without looping, the first end clears the flag and ends the iteration. The clock
// restarts at zero, so the delay applies only once per Play.
void ParticleSystem::AdvanceEmission(float seconds) {
    const float duration = std::max(m_emitter.duration, MIN_DURATION);
    for (float until = m_time + seconds; m_emitting; until -= duration) {
        EmitBetween(m_time, std::min(until, duration));
        if (until < duration) return void(m_time = until);
        m_time = 0;
        m_emitting = m_emitter.loop;
    }
}

void ParticleSystem::EmitBetween(float from, float to) {
    for (const ParticleEmitter::Burst& burst : m_emitter.bursts) {
        // The interval includes its start but not its end, so a burst on the border of two steps
        // fires once. Since the end never exceeds the duration, a burst must lie before the
        // duration to fire.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // Clamping both ends to zero leaves the delay out. At a rate of 50, a step of 0.03 seconds
    // owes 1.5 particles: one is born now and the half is carried over.
    m_owed += m_emitter.rate * (std::max(to, 0.0f) - std::max(from, 0.0f));
    const int due = Math::FloorToInt(m_owed);
    m_owed -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Emit(int count) {
    // Births beyond the cap are dropped, not postponed, as the caller has already taken them off
    // what is owed.
    for (; count > 0 && std::ssize(m_particles) < m_emitter.maxParticles; --count) m_particles.push_back(NewParticle());
}

float ParticleSystem::Roll(ParticleRange range) {
    return Math::Lerp(range.min, range.max, static_cast<float>(m_random()) / static_cast<float>(m_random.max()));
}

// All rolls come from one generator in sequence, so adding, removing or reordering one changes
// every later particle of the same seed.
Particle ParticleSystem::NewParticle() {
    const ParticleEmitter& emitter = m_emitter;
    float angle = 0;
    Vec2 place;
    if (emitter.shape == ParticleShape::BOX) {
        // A box of side one around the origin, which the shape scale later stretches to full size.
        // The angle stays zero, which is up.
        place.x = Roll({-0.5f, 0.5f});
        place.y = Roll({-0.5f, 0.5f});
    } else {
        angle = Roll({-emitter.arc / 2, emitter.arc / 2});
        // The area within a radius grows with its square, so the root spreads births evenly: a
        // roll of 0.25 gives radius 0.5, and that inner disc holds a quarter of both area and
        // particles.
        place = Heading(angle) * (emitter.shape == ParticleShape::RING ? 1 : std::sqrt(Roll()));
    }
    angle += Roll({-emitter.spread, emitter.spread});

    Particle particle;
    particle.position = {place * emitter.shapeScale, 0};
    particle.velocity = {Heading(angle) * Roll(emitter.speed), 0};
    particle.lifetime = Roll(emitter.lifetime);
    particle.size = Roll(emitter.size);
    particle.rotation = Roll(emitter.rotation);
    particle.spin = Roll(emitter.spin);
    particle.color = emitter.startColor * emitter.palette.Evaluate(Roll());
    // The lower bound of 1 avoids a modulo by zero. Without sprites the index is 0, which
    // ForEachQuad finds out of range and skips.
    particle.sprite = static_cast<int>(m_random() % std::max<size_t>(emitter.sprites.size(), 1));
    // World-space particles take the object's transform once, at birth; the others get it at each
    // draw, in ForEachQuad.
    if (emitter.worldSpace) {
        particle.position = Owner()->TransformPoint(particle.position);
        particle.velocity = Owner()->TransformVector(particle.velocity);
        particle.size *= std::abs(Owner()->LossyScale().x);
    }
    return particle;
}

void ParticleSystem::Draw(Batcher& batcher) {
    if (!m_drawnByOther) DrawParticles(batcher, Color::WHITE);
}

template <class Function>
void ParticleSystem::ForEachQuad(Color tint, Function lay) const {
    const Mat4 space = m_emitter.worldSpace ? Mat4(1) : Owner()->LocalToWorld();
    for (const Particle& particle : m_particles) {
        const Sprite* sprite =
            particle.sprite < std::ssize(m_emitter.sprites) ? m_emitter.sprites[particle.sprite].Get() : nullptr;
        if (!sprite) continue;
        const float life = Math::InverseLerp(0, particle.lifetime, particle.age);
        const float turn = m_emitter.alignToVelocity ? Math::SignedAngle({0, 1}, particle.velocity) : 0;
        // The up vector carries both direction and size, so the matrix below needs no separate
        // scale. Its first column is up turned a quarter clockwise: (0, 2) gives (2, 0).
        const Vec2 up = Heading(particle.rotation + turn) * particle.size * m_emitter.sizeOverLife.Evaluate(life);
        const Mat4 pose(Vec4(up.y, -up.x, 0, 0), Vec4(up, 0, 0), Vec4(0, 0, 1, 0), Vec4(particle.position, 1));
        // Dividing by the width makes the sprite one unit wide, so a 200 by 100 sprite at size 3
        // covers 3 by 1.5 units.
        lay(*sprite, space * pose, SpriteQuad::AreaOf(*sprite, sprite->Size() / sprite->Size().x),
            tint * particle.color * m_emitter.colorOverLife.Evaluate(life));
    }
}

void ParticleSystem::DrawParticles(Batcher& batcher, Color tint) const {
    ForEachQuad(tint, [&](const Sprite& sprite, const Mat4& toWorld, const Rect& area, Color colour) {
        batcher.Use(&ActiveMaterial(), sprite.Texture());
        SpriteQuad::Add(batcher, toWorld, area, sprite.Uv(), PackColor(colour));
    });
}

std::vector<ParticleSystem::DrawnQuad> ParticleSystem::DrawnQuads() const {
    std::vector<DrawnQuad> quads;
    ForEachQuad(Color::WHITE, [&](const Sprite&, const Mat4& toWorld, const Rect& area, Color colour) {
        // The matrix columns are the quad's right and up axes and its position, so the corner is
        // found without a full transform.
        const Vec3 corner = Vec3(toWorld[3]) + Vec3(toWorld[0]) * area.x + Vec3(toWorld[1]) * area.y;
        quads.push_back({corner, Vec3(toWorld[0]) * area.width, Vec3(toWorld[1]) * area.height, colour});
    });
    return quads;
}
