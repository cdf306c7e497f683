/*
 * Gives each kind of decoration its answer to a tap by overriding DoInteraction of the base. Each
 * sets TRIGGERED first, which stops the growth and bobbing of the base, then plays its sounds. The
 * shaker and feeder start maturing again at once, the popper and squirter when their scale tween
 * ends, while the grower stays triggered. The callback runs inside the call for the shaker, feeder
 * and grower, and from the end of the tween for the other two. Only the popper uses the tap up.
 */
#include "aquarium/interactions/DecoInteractions.h"
#include "minigames/achievements/AchievementManager.h"

#include <cmath>
#include <numbers>

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/entities/LevelEntFood.h"
#include "level/entities/TemplateFood.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityManager.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(DecoInteractionGrower);
REGISTER_TYPE(DecoInteractionPopper);
REGISTER_TYPE(DecoInteractionShaker);
REGISTER_TYPE(DecoInteractionLeague);
REGISTER_TYPE(DecoInteractionSquirter);
REGISTER_TYPE(DecoInteractionFeeder);

namespace {

constexpr float TAU = 2 * std::numbers::pi_v<float>;

void SpawnEffect(const std::string& particle, Vec3 pos, Quat rot) {
    if (!particle.empty() && Game::Instance() && Game::Particles()) Game::Particles()->Spawn(particle, pos, rot);
}

}  // namespace

// A grower. The plant's height is its local y scale; the wave shader bends it, more the higher up, and a tap winds
// the swing up for a while.

void DecoInteractionGrower::Describe(Fields& fields) {
    DecoInteractionBase::Describe(fields);
    fields("m_heightMin", m_heightMin);
    fields("m_heightMax", m_heightMax);
    fields("m_swayScale", m_swayScale);
    fields("m_swaySpeed", m_swaySpeed);
    fields("m_phaseScale", m_phaseScale);
    fields("m_minHeightForSway", m_minHeightForSway);
    fields("m_swayFalloff", m_swayFalloff);
    fields("m_sizeMeshes", m_sizeMeshes);
}

void DecoInteractionGrower::Init(bool forAquarium, Ref<AquariumDecorationBase> deco) {
    DecoInteractionBase::Init(forAquarium, deco);
    // The renderer and material are fetched once, even if Init runs again. Without a renderer or
    // meshes m_initialized stays false, and SetScale then returns 0 without touching anything.
    if (!m_initialized) {
        m_meshRenderer = GetComponent<MeshRenderer>();
        if (!m_meshRenderer || m_sizeMeshes.empty()) {
            const SceneObject* parent = Owner()->Parent();
            Log::Error("Missing mesh on deco: {}", parent ? parent->Name() : Owner()->Name());
        } else {
            m_material = m_meshRenderer->OwnMaterial();
            m_initialized = true;
        }
    }
    // Varies the phase so that plants do not all sway in step: with the default 64 it falls
    // between 54 and 73.
    m_phaseScaleRandom = std::trunc(Random::Range(0.85f, 1.15f) * static_cast<float>(m_phaseScale));
    // No mesh has this index, so the next SetScale must pick one and read its vertices.
    m_sizeMeshIndex = -1;
    SetSpeedFactor(0);
    // In the tank the plant starts at its minimum height; elsewhere it shows at 30 percent of its
    // growth, 0.2 + 0.8 * 0.3 = 0.44 with the default heights.
    if (forAquarium) {
        SetScale(0.0f, 1);
    } else {
        SetScale(0.3f, 10);
    }
}

float DecoInteractionGrower::SetPlaced(Ref<AquariumPlacement> placement, float start) {
    (void)placement;
    // Growth is drawn in about 200 steps at most, since each one recolours every vertex: 3600
    // seconds to mature gives a step about every 18 seconds.
    m_growIntervalMillis = static_cast<int64_t>(m_timeToMature * 1000) / 200;
    // Comes before SetSize, which notes m_lastUpdateTime as the time of the last growth step.
    ToMaturing();
    return SetSize(start);
}

void DecoInteractionGrower::UpdateMaturation(float progress) {
    if (m_lastUpdateTime - m_lastGrowUpdate > m_growIntervalMillis) SetSize(progress);
}

float DecoInteractionGrower::SetSize(float progress) {
    const Ref<AquariumPlacement> placement = m_base ? m_base->CurrentPlacement() : nullptr;
    const float height = SetScale(progress, placement ? placement->MaxGrowHeight() : 10.0f);
    // Without a mesh the height is 0, which must not become the collision size.
    if (m_base && m_initialized) m_base->SetCollisionSize(height);
    return height;
}

// Gives the plant's height, ten times its scale. With the default heights, four meshes, a
// maxHeight of 5 and a maturity of 0.5, the target is 0.5, the scale 0.35, the mesh index 1 (from
// 0.35 * 4 = 1.4) and the result 3.5. No maturity means the minimum height and the first mesh.
float DecoInteractionGrower::SetScale(std::optional<float> maturity, float maxHeight) {
    if (!m_initialized) return 0;
    m_lastGrowUpdate = m_lastUpdateTime;
    float scaleY = m_heightMin;
    int index = 0;
    const int meshes = static_cast<int>(m_sizeMeshes.size());
    if (maturity) {
        // A slot lower than the minimum height still gives the minimum, so growth never runs
        // downwards.
        const float target = std::max(m_heightMin, maxHeight / 10 * m_heightMax);
        scaleY = m_heightMin + (target - m_heightMin) * std::clamp(*maturity, 0.0f, 1.0f);
        index = static_cast<int>(std::min(scaleY * static_cast<float>(meshes), static_cast<float>(meshes - 1)));
    }
    // The vertices are read again only when the mesh changes, but the colours below are rewritten
    // on each call because green depends on the height.
    if (index != m_sizeMeshIndex) {
        m_sizeMeshIndex = index;
        m_meshRenderer->SetSharedMesh(m_sizeMeshes[static_cast<size_t>(index)]);
        m_verts = m_sizeMeshes[static_cast<size_t>(index)]->Vertices();
    }
    Vec3 scale = Owner()->LocalScale();
    scale.y = scaleY;
    Owner()->SetLocalScale(scale);
    // Red: how far up the plant, from where it starts to sway to where it sways most; green: how hard, growing with the
    // plant; blue: how fast; alpha: this plant's own phase.
    const auto green = static_cast<uint8_t>(static_cast<int>(scaleY * static_cast<float>(m_swayScale)) & 0xFF);
    m_vertCols.resize(m_verts.size());
    for (size_t i = 0; i < m_verts.size(); ++i) {
        const float up = ExtensionsFloat::Map(m_verts[i].y, m_minHeightForSway, m_swayFalloff * 10, 0, 255);
        m_vertCols[i] = {static_cast<uint8_t>(std::clamp(up, 0.0f, 255.0f)), green,
                         static_cast<uint8_t>(std::clamp(m_swaySpeed, 0, 255)),
                         static_cast<uint8_t>(std::clamp(static_cast<int>(m_phaseScaleRandom), 0, 255))};
    }
    m_meshRenderer->OwnMesh()->SetColors(std::span<const Color32>(m_vertCols));
    m_growScale = scaleY;
    return scaleY * 10;
}

void DecoInteractionGrower::LoadState(const AquariumInterationState& state) {
    DecoInteractionBase::LoadState(state);
    // Sizes the plant at once from the loaded maturity instead of waiting for a growth step; with
    // no time to mature it is full grown.
    SetSize(m_timeToMature > 0 ? m_maturity / m_timeToMature : 1.0f);
}

// The base version is not called, so state and maturity are not reset here; SetPlaced does that at
// the next planting. Passing no maturity puts the plant at its minimum height.
void DecoInteractionGrower::PulledOffPlacement() { SetScale(std::nullopt, 1); }

void DecoInteractionGrower::UpdateMiscAnim() {
    if (m_paused) return;
    m_waveTime += Time::Delta();
    if (m_material) m_material->SetFloat(WAVE_TIME, m_waveTime);
}

void DecoInteractionGrower::SetSpeedFactor(float value) {
    m_speedFactor = value;
    if (m_material) m_material->SetFloat(SPEED_FACTOR, value);
}

bool DecoInteractionGrower::DoInteraction(Action<> onComplete) {
    SetStateType(InteractionStateType::TRIGGERED);
    Sound::Play(m_soundTrigger, 0.6f, ExtensionsFloat::Map(m_speedFactor, 0, 30, 0.9f, 1.1f));
    // Two tweens would both write the speed factor, so the old one goes first. The new one starts
    // a full turn above the current value, so quick taps add up: a tap at 3 starts from about
    // 9.28.
    if (m_speedTween.IsRunning()) m_speedTween.Cancel();
    m_speedTween =
        Tween::Value(Owner(), m_speedFactor + TAU, 0.0f, 2.5f, {this, [this](float value) { SetSpeedFactor(value); }})
            .Ease(EaseType::OUT_CUBIC)
            .OnComplete({this, [this] { SetSpeedFactor(0); }});
    if (onComplete) onComplete();
    return false;
}

// A popper.

void DecoInteractionPopper::Describe(Fields& fields) {
    DecoInteractionBase::Describe(fields);
    fields.Cue("m_growSound", m_growSound);
}

bool DecoInteractionPopper::DoInteraction(Action<> onComplete) {
    SetStateType(InteractionStateType::TRIGGERED);
    bool big = false;
    if (m_growSound.empty()) {
        // Only basic drops without a grow sound of their own can burst big, about one time in
        // twenty.
        big = m_dropType == DecoDropType::DECO_BASIC && Random::Range(0.0f, 1.0f) < 0.05f;
        if (big) {
            Sound::Play("clamStretch", 1.5f, 0.7f);
        } else {
            Sound::Play("decoStretch", 1, 1.0f);
        }
    } else {
        Sound::Play(m_growSound, 1);
    }
    const float grown = m_originalScale * (big ? 1.6f : 1.3f);
    if (Game::Instance() && Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CUSTOM_DECO_POP, 1);
    // TRIGGERED keeps bobbing off the scale and, as Tap reacts only to a mature pod, blocks a
    // second pop while this tween runs.
    Tween::Scale(Owner(), Vec3(grown, grown, Owner()->LocalScale().z), big ? 1.0f : 0.25f)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({this, [this, big, onComplete] {
                         Pop(big);
                         if (onComplete) onComplete();
                     }});
    return true;
}

void DecoInteractionPopper::Pop(bool big) {
    SpawnEffect(m_effectParticle, Vec3(GetCenter(), 0), Owner()->Rotation());
    Sound::Play(m_soundTrigger, big ? 1.5f : 1.0f, big ? 0.7f : 1.0f);
    if (m_dropType != DecoDropType::NONE && Game::Instance() && Game::Offers()) {
        // The cast goes by number, so the values of DecoDropType must match those of
        // RandomPickupDrops.
        const Ref<SceneObject> pickup = Game::Offers()->GetRandomPickupDrop(
            static_cast<OfferManager::RandomPickupDrops>(static_cast<int>(m_dropType)));
        const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
        if (pickup && home) {
            const int count = big ? 13 : Random::Range(2, 4);
            const Vec2 from = Owner()->Position2D();
            for (int i = 0; i < count; ++i) {
                // Odd pickups go left and even ones right; the upward part is at least 0.5, so the
                // vector is never zero when normalized.
                const float x = Random::Range(0.0f, 0.5f) * (i % 2 == 1 ? -1.0f : 1.0f);
                const Vec2 direction = glm::normalize(Vec2(x, Random::Range(0.5f, 1.0f)));
                const float speed = big ? Random::Range(8.0f, 30.0f) : Random::Range(8.0f, 12.0f);
                home->SpawnAquariumPickup(pickup, from, direction * speed);
            }
        }
    }
    ToMaturing();
    // Brings the scale to 0 at once, so the swollen pod does not linger until the next update.
    UpdateMaturation(0);
    WobbleDeco();
}

// A shaker, and the league trophy that is one.

void DecoInteractionShaker::Describe(Fields& fields) {
    DecoInteractionBase::Describe(fields);
    fields("m_degreesToJingle", m_degreesToJingle);
    fields("m_timeToJingle", m_timeToJingle);
    fields("m_jingleFreq", m_jingleFreq);
}

void DecoInteractionShaker::Init(bool forAquarium, Ref<AquariumDecorationBase> deco) {
    DecoInteractionBase::Init(forAquarium, deco);
    m_baseRotation = Owner()->LocalEulerAngles().z;
}

bool DecoInteractionShaker::DoInteraction(Action<> onComplete) {
    SetStateType(InteractionStateType::TRIGGERED);
    SpawnEffect(m_effectParticle, Owner()->Position(), Owner()->Rotation());
    // Shifts the start by up to half a swing either way, so jingles begin at differing angles:
    // with the defaults the timer starts between 0.9375 and 1.0625. m_jingleFreq must not be 0.
    const float spread = m_timeToJingle * 0.5f / m_jingleFreq;
    m_jingleTimer = m_timeToJingle - Random::Range(-spread, spread);
    Sound::Play(m_soundTrigger, 1);
    // Maturing starts while the jingle still plays: m_jingleTimer runs apart from the state.
    ToMaturing();
    if (onComplete) onComplete();
    return false;
}

void DecoInteractionShaker::UpdateMiscAnim() {
    if (m_jingleTimer <= 0) return;
    m_jingleTimer -= Time::Delta();
    if (m_jingleTimer > 0) {
        const float q = (m_timeToJingle - m_jingleTimer) / m_timeToJingle;
        // Fades the swing from full to none along a cosine: at q 0.5 the default 10 degrees are
        // down to 5.
        const float fade = 1 - (1 - std::cos(std::numbers::pi_v<float> * q)) / 2;
        Owner()->SetLocalEulerAngles(
            {0, 0, m_baseRotation + m_degreesToJingle * std::sin(m_jingleTimer * m_jingleFreq * TAU) * fade});
    } else {
        Owner()->SetLocalEulerAngles({0, 0, m_baseRotation});
    }
}

// A squirter.

void DecoInteractionSquirter::Describe(Fields& fields) {
    DecoInteractionBase::Describe(fields);
    fields("m_squirtedScale", m_squirtedScale);
    fields("m_timeToSquirt", m_timeToSquirt);
    fields("m_backSprites", m_backSprites);
}

bool DecoInteractionSquirter::DoInteraction(Action<> onComplete) {
    SetStateType(InteractionStateType::TRIGGERED);
    for (const Ref<SpriteRenderer>& sprite : m_backSprites) {
        if (sprite) sprite->SetSortingLayerName("AquariumBack0");
    }
    SpawnJet();
    Sound::Play(m_soundTrigger, 1);
    // The same scale that GetScaleByMaturation gives at 0, so refilling starts without a jump.
    const float squeezed = m_originalScale * m_squirtedScale;
    Tween::Scale(Owner(), Vec3(squeezed, squeezed, Owner()->LocalScale().z), m_timeToSquirt)
        .OnComplete({this, [this, onComplete] {
                         // The decoration may have left its slot during the tween; then there is
                         // no layer to go back to and maturing does not start, but the callback
                         // still runs.
                         if (m_base && m_base->CurrentPlacement()) {
                             ToMaturing();
                             for (const Ref<SpriteRenderer>& sprite : m_backSprites) {
                                 if (sprite)
                                     sprite->SetSortingLayerName(m_base->CurrentPlacement()->SortingGroupLayer());
                             }
                         }
                         if (onComplete) onComplete();
                     }});
    WobbleDeco();
    return false;
}

void DecoInteractionSquirter::SpawnJet() {
    if (m_effectParticle.empty() || !Game::Instance() || !Game::Particles()) return;
    // The nozzle is where the sprites sent behind the tank stand, else the top of the squirter's own drawing.
    Vec3 nozzle = Owner()->Position();
    if (!m_backSprites.empty() && m_backSprites.front()) {
        nozzle = m_backSprites.front()->Owner()->Position();
    } else if (m_spr) {
        nozzle = {m_spr->WorldBounds().center.x, m_spr->WorldBounds().Max().y, nozzle.z};
    }
    const Ref<EntityParticle> jet = Game::Particles()->Spawn(m_effectParticle, nozzle, Owner()->Rotation());
    if (!jet) return;
    // It spouts from the nozzle for exactly as long as the squirt lasts. It stays out of the decoration's own tree,
    // which may be destroyed while the pooled jet still plays.
    jet->Owner()->SetLocalScale(1);
    for (const Ref<ParticleSystem>& system : jet->GetComponentsInChildren<ParticleSystem>(true)) {
        // A spawned jet may already be playing, so its systems are stopped before their duration
        // changes, and it plays only after the loop.
        system->Stop(false);
        system->Emitter().duration = m_timeToSquirt;
    }
    if (jet->Particle()) jet->Particle()->Play(true);
}

// A feeder.

void DecoInteractionFeeder::Describe(Fields& fields) {
    DecoInteractionBase::Describe(fields);
    fields("food", m_food);
}

void DecoInteractionFeeder::ThrowFood() {
    const Ref<TemplateFood> food = m_food ? m_food->GetComponent<TemplateFood>() : nullptr;
    if (!food || !Game::Instance() || !Game::Entities()) return;
    const int count = Random::Range(2, 4);
    for (int i = 0; i < count; ++i) {
        const Ref<LevelEntFood> pellet =
            Game::Entities()->Spawn<LevelEntFood>(food, Owner()->Position(), glm::identity<Quat>(), Vec3(0.5f));
        if (!pellet) continue;
        // Up and out to either side, for the fish to chase as it sinks.
        const Vec2 heading = glm::normalize(Vec2(Random::Range(-1.0f, 1.0f), Random::Range(0.5f, 1.0f)));
        const Vec2 velocity = heading * Random::Range(4.0f, 12.0f);
        pellet->Init(velocity.x, velocity.y);
    }
}

bool DecoInteractionFeeder::DoInteraction(Action<> onComplete) {
    SetStateType(InteractionStateType::TRIGGERED);
    ThrowFood();
    Sound::Play(m_soundTrigger, 1);
    SpawnEffect(m_effectParticle, Owner()->Position(), Owner()->Rotation());
    // With TAP_DECO a feeder also reacts while maturing, so each tap throws food and sets maturity
    // back to 0.
    ToMaturing();
    WobbleDeco();
    if (onComplete) onComplete();
    return false;
}
