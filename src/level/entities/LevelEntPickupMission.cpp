// The mission pickups: the swaying star, the starlings, the cluster that bursts into shards, the chain that must be
// taken in order, and the shapes of a sequence mission.

#include <cmath>

#include "economy/defines/SoundDefinesPelluna.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelWorld.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/HazardSensor.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

using ExtensionsFloat::Map;

namespace {

// Falls back to the base speed when there is no level, so that the starling and cluster sums below
// need no check of their own.
float LevelSpeed() {
    const Ref<Level> level = LevelWorld::Level();
    return level ? level->GetCurrentSpeed() : Level::BASE_SPEED;
}

// Without a camera the largest float stands in, so a cluster counts as below the top edge and
// starts charging at once.
float ScreenTop() {
    const Ref<GameCamera> camera = LevelWorld::Camera();
    return camera ? camera->GetWorldTop() : std::numeric_limits<float>::max();
}

// Half the world height below the camera's centre. Without a camera the lowest float stands in, so
// UpdateChain takes the next link to be above the bottom.
float ScreenBottom() {
    const Ref<GameCamera> camera = LevelWorld::Camera();
    return camera ? camera->Position().y - 0.5f * camera->GetWorldSize().y : std::numeric_limits<float>::lowest();
}

Ref<LevelEntPickup> SpawnPickup(const std::string& templateName, Vec3 pos, Quat rot, Vec3 scale) {
    const Ref<EntityManager> entities = LevelWorld::Entities();
    return entities ? entities->Spawn<LevelEntPickup>("pickup", templateName, pos, rot, scale) : nullptr;
}

// True only for a pickup that is neither null nor despawned. A link can be set and still fail this
// test, and UpdateChain treats those two cases differently.
bool Present(const Ref<LevelEntPickup>& pickup) { return EntityExtensions::NotNullOrDespawned(pickup.Get()); }

}  // namespace

// The swaying star.

void LevelEntPickup::UpdateMissionStar() {
    const float dt = Time::Delta();
    // m_generalVel serves twice, as the rate of the swing and as the size of the sideways push.
    // The wave starts at 0, so the star sets out along m_initialVelocity at 180 degrees and then
    // tilts between 165 and 195.
    const float wave = std::sin(m_timer * m_generalVel);
    m_velocity = Vec3(m_initialVelocity + Vec2(m_generalVel * wave * dt * 20, 0), 0);
    ExtensionsTransform::SetLocalRotZ(Owner(), 180 - 15 * wave);
    m_timer += dt;
}

// Starlings.

Vec2 LevelEntPickup::SensorPosition() const {
    // Without a sensor nothing deflects a starling, and it goes where it is led.
    return EntityExtensions::NotNullOrDespawned(m_hazardSensor.Get()) ? m_hazardSensor->Position()
                                                                      : Owner()->Position2D();
}

void LevelEntPickup::MoveSensorTo(Vec2 position) {
    if (EntityExtensions::NotNullOrDespawned(m_hazardSensor.Get())) m_hazardSensor->MoveTo(position);
}

// Settles the vertical speed first, from the escape or from the mission's progress. It then leads
// the hazard sensor ahead, takes the sideways speed from where the sensor is, and last turns the
// body towards the resulting velocity.
void LevelEntPickup::UpdateStarling() {
    const float dt = Time::Delta();
    m_sineTimer += dt;
    const Vec2 here = Owner()->Position2D();
    const Vec2 camera = LevelWorld::CameraPosition();
    const float speed = LevelSpeed();

    // While an escape lasts, the upward speed eases towards STARLING_ESCAPE_SPEED and the
    // mission's target is not looked at.
    if (m_jumpTimer > 0) {
        m_jumpTimer -= dt;
        m_velocity.y = ExtensionsFloat::DampToTarget(m_velocity.y, STARLING_ESCAPE_SPEED, 0.9f, dt);
    } else {
        // A fish more than 0.4 above the starling sets off an escape of about 2.8 to 3.2 seconds.
        // The climb itself begins with the next update, as this one still goes through the mission
        // branch.
        if (LevelWorld::Player() && LevelWorld::PlayerPosition().y > here.y + 0.4f) {
            m_jumpTimer = 2.8f + Random::Value() * 0.4f;
            m_wanderSpeed.y = 0;
        }
        const Ref<MissionManager> missions = LevelWorld::Missions();
        const MissionManager::MissionPtr mission = missions ? missions->CurrentActiveMission() : nullptr;
        if (mission) {
            // The longer the mission has taken, the more the starling lets itself be caught.
            const float progress = mission->GetTimeProgress();
            // Blends from min to max as the progress goes from 0 to 1. With a level speed of 6,
            // min 2, max -1 and progress 0.5 the target is 6 + 2 - 1.5 = 6.5, plus the wander.
            const RandomRange& relative = m_template->m_playerRelativeSpeed;
            float target =
                speed + relative.min + (relative.max - relative.min) * Math::Clamp01(progress) + m_wanderSpeed.y;
            const Ref<GameCamera> view = LevelWorld::Camera();
            const Rect bounds = view ? view->GetScreenBounds() : Rect{};
            // Within one unit of the view's top edge the target is capped at one below the level's
            // speed, so the starling falls back instead of leaving the view.
            if (view && here.y >= bounds.y + bounds.height - 1) {
                target = std::min(target, speed - 1);
            } else if (here.y < camera.y && progress == 0) {
                // Counts from the next update on, since this one's target is already worked out.
                m_wanderSpeed.y = 1;
            }
            m_velocity.y = ExtensionsFloat::DampToTarget(m_velocity.y, target, 0.9f, dt);
        } else {
            m_velocity.y = speed - 1;
        }
    }

    // m_sinFreq is in full swings a second: at 0.5 a swing takes two seconds, and one second
    // during an escape.
    const float c = std::sin(glm::radians(m_sineTimer * 360 * m_template->m_sinFreq * (m_jumpTimer > 0 ? 2 : 1)));
    const Vec2 sensor = SensorPosition();
    const Ref<GameCamera> cam = LevelWorld::Camera();
    const float halfWidth = (cam ? cam->GetPlayArea().x : 9.0f) * 0.5f;
    const bool offCentre = std::abs(camera.x - sensor.x) > halfWidth - 1;
    // Clearing the timer forces a new choice of direction in this same update. It is cleared again
    // as long as the sensor stays near the side, so the push back to the middle holds until it is
    // inside.
    if (offCentre) m_wanderTimer.x = 0;

    m_wanderTimer.x -= dt;
    if (m_wanderTimer.x <= 0) {
        m_wanderTimer.x = m_template->m_wanderChange.GetValue() * 0.5f;
        if (offCentre) {
            // 5 outweighs the sine's 2, so even against a full swing the sensor is led inwards at
            // 3 units a second.
            m_wanderSpeed.x = 5 * ExtensionsFloat::Sign(camera.x - sensor.x);
        } else {
            // At least 0.5 either way, so that a new choice always gives some sideways drift.
            const float magnitude = Random::Range(0.5f, STARLING_WANDER_X_MAX);
            m_wanderSpeed.x = Random::Value() > 0.5f ? magnitude : -magnitude;
        }
    }
    m_wanderTimer.y -= dt;
    if (m_wanderTimer.y <= 0) {
        m_wanderTimer.y = m_template->m_wanderChange.GetValue();
        m_wanderSpeed.y = Random::Range(-STARLING_WANDER_Y_MAX, STARLING_WANDER_Y_MAX);
    }

    const Vec2 lead{sensor.x + (2 * c + m_wanderSpeed.x) * dt, here.y + 1};
    MoveSensorTo(lead);
    const float step = std::max(Time::FixedDelta(), 1.0f / 60);
    // Aims to close 80 % of the gap to the sensor in one physics step: a gap of 0.1 at a step of
    // 1/60 gives 0.1 * 60 * 0.8 = 4.8. The sensor's position is read again instead of using the
    // lead, so a sensor held elsewhere takes the starling with it.
    m_velocity.x = ExtensionsFloat::Clamp((SensorPosition().x - here.x) / step * 0.8f, -20, 20);

    const float facing = ExtensionsFloat::Wrap(Owner()->LocalEulerAngles().z, -180, 180);
    // The quarter turn is taken off because an unrotated starling points up: a velocity straight
    // up is 90 degrees and must give a heading of 0.
    const float heading = ExtensionsFloat::Wrap(ExtensionsVector::ToDegrees(Vec2(m_velocity)) - 90, -180, 180);
    ExtensionsTransform::SetLocalRotZ(Owner(), ExtensionsFloat::DampToTarget(facing, heading, 0.9f, dt));
}

// Clusters.

void LevelEntPickup::UpdateCluster() {
    // A ComboMax of 0 tells a shard from a cluster; a shard leaves here and so never charges or
    // bursts.
    if (m_template->ComboMax() == 0) {
        // A shard drifts to a gentle fall.
        const Vec2 v = ExtensionsVector::DampToTarget(Vec2(m_velocity), Vec2(0, -2), 0.9f, Time::Delta());
        m_velocity = Vec3(v, m_velocity.z);
        return;
    }
    if (m_isGhosted) return;
    if (!m_activated) {
        // Charging begins once the cluster's centre is below the top of the view, so the player
        // gets to see it.
        if (Owner()->Position().y < ScreenTop()) SequenceClusterExplode();
        return;
    }
    if (m_timer >= CLUSTER_GROW_SECONDS) return;
    const float speed = LevelSpeed();
    // Squared, so the change starts slowly. Halfway, at 1.25 seconds, t is 0.25: the spin is 3.25
    // times its start value, the scale 0.8 of it and the colour a quarter of the way to white. At
    // the end they reach 10 times, 0.2 and full white.
    const float t = std::min(std::pow(m_timer / CLUSTER_GROW_SECONDS, 2.0f), 1.0f);
    m_rotationSpeed = m_generalRot * (1 + 9 * t);
    Owner()->SetLocalScale(m_generalScale * (1 - 0.8f * t));
    if (const Ref<SpriteRenderer> source = m_template->SpriteRenderer()) {
        const Color from = source->Color();
        m_spriteRenderer->SetColor({from.r + t * (1 - from.r), from.g + t * (1 - from.g), from.b + t * (1 - from.b),
                                    from.a + t * (1 - from.a)});
    }
    // Falls from 1 to 0 over the first half of the charge and is squared below. At 0.625 seconds a
    // quarter of the speed difference is left; from 1.25 seconds on the cluster keeps pace with
    // the level.
    const float u = 1 - std::min(2 * m_timer / CLUSTER_GROW_SECONDS, 1.0f);
    m_velocity = {0, speed + std::min(u * u, 1.0f) * (m_generalVel - speed), 0};
    m_timer += Time::Delta();
    if (m_timer >= CLUSTER_GROW_SECONDS) ClusterExplode();
}

void LevelEntPickup::SequenceClusterExplode() {
    m_activated = true;
    m_generalScale = Owner()->LocalScale().x;
    m_generalRot = m_rotationSpeed;
    // Has to be saved before the next line overwrites m_velocity, because UpdateCluster blends
    // from it.
    m_generalVel = m_velocity.y;
    m_velocity = {0, LevelSpeed(), 0};
    Sound::Play("clusterCharge", 1);
}

// Throws out ComboMax shards that know this cluster as their parent, then hides the cluster. It
// stays spawned, since the last shard taken has it collected through NotifyParentChildCollected.
void LevelEntPickup::ClusterExplode() {
    Sound::Play("clusterExplode", 1, 1);
    SpawnCollectParticle(2, Color(1, 1, 1, 1));
    const int count = m_template->ComboMax();
    m_childrenPickups.clear();
    m_childrenPickups.reserve(count);
    const Vec3 at{Owner()->Position().x, Owner()->Position().y, 0};
    for (int i = 0; i < count; ++i) {
        const Ref<LevelEntPickup> shard =
            SpawnPickup(TEMPLATE_CLUSTER_SHARD, at, glm::identity<Quat>(), Vec3(Random::Range(0.2f, 0.4f)));
        float side;
        if (i < 2) {
            side = Random::Value() < 0.5f ? 1.0f : -1.0f;
        } else {
            const std::size_t n = m_childrenPickups.size();
            const float last = n >= 1 && m_childrenPickups[n - 1] ? m_childrenPickups[n - 1]->m_velocity.x : 0;
            const float before = n >= 2 && m_childrenPickups[n - 2] ? m_childrenPickups[n - 2]->m_velocity.x : 0;
            // After two shards thrown to the right the next goes left, otherwise it goes right:
            // speeds of 5 and 9 give -1, speeds of -4 and 9 give 1.
            side = (ExtensionsFloat::Sign(last) == ExtensionsFloat::Sign(before) && last > 0) ? -1.0f : 1.0f;
        }
        if (!shard) continue;
        m_childrenPickups.push_back(shard);
        shard->m_parentPickup = this;
        const float low = 50 + Random::Range(0, 12);
        const float high = 40 + Random::Range(0, 12);
        // Spreads the upward speeds evenly by index. With low 50, high 40 and seven shards the
        // first gets -5, the fourth 40 and the last 85.
        const float up = 45 + Map(static_cast<float>(i), 0, static_cast<float>(count - 1), -low, high);
        shard->SetVelocity({side * Random::Range(0.0f, 17.0f), up, 0});
        shard->SetSequenceNum(i);
    }
    ToGhost();
    // Out of the way of the level's culling until its shards are gone.
    Owner()->SetPosition(Owner()->Position() + Vec3(0, 13, 0));
}

// Hides the pickup without despawning it: no size, no speed and no contacts, while its shards can
// still reach it.
void LevelEntPickup::ToGhost() {
    m_isGhosted = true;
    Owner()->SetLocalScale(0);
    m_velocity = Vec3(0);
    m_collider->SetEnabled(false);
}

int LevelEntPickup::GetNumChildren() const {
    int count = 0;
    for (const Ref<LevelEntPickup>& child : m_childrenPickups) count += Present(child) ? 1 : 0;
    return count;
}

// Empties the child's slot and collects the cluster once no slot is filled. A null child empties
// nothing and cannot finish the cluster.
void LevelEntPickup::NotifyParentChildCollected(Ref<LevelEntPickup> child) {
    if (Type() != PickupType::MISSION_CLUSTER) return;
    if (m_childrenPickups.empty()) {
        Log::Error("NotifyParentChildCollected called but no children registered");
        return;
    }
    bool anyLeft = false;
    for (Ref<LevelEntPickup>& slot : m_childrenPickups) {
        if (slot == child)
            slot = nullptr;
        else if (slot)
            anyLeft = true;
    }
    if (anyLeft || !child) return;
    // Brings the hidden cluster back from above the view, so that it is collected where its last
    // shard was.
    Owner()->SetPosition({child->Owner()->Position().x, child->Owner()->Position().y, 0});
    Collect();
}

// Serves both roles: a pickup with a parent is a shard and reports its template's value, one
// without is the cluster itself and reports 1.
void LevelEntPickup::CollectCluster() {
    if (m_parentPickup) {
        SpawnCollectParticle(1.5f, m_template->CollectColor());
        const Ref<LevelEntPickup> cluster = m_parentPickup;
        // Taken before the parent is told, while this shard still counts as present. With a
        // ComboMax of 7 and no shard lost, the first gives 7 - 7 = 0 and the last 7 - 1 = 6, which
        // raises volume and tone step by step.
        const int n = cluster->m_template->ComboMax() - cluster->GetNumChildren();
        cluster->NotifyParentChildCollected(this);
        Report(m_template->Value());
        PlayCollectSound(Map(static_cast<float>(n), 0, 6, 0.7f, 1.3f), SoundDefinesPelluna::GetMusicalTone(n));
    } else {
        SpawnCollectParticle(2, m_template->CollectColor());
        Report(1);
        PlayCollectSound(1, 1);
    }
    if (IsSpawned()) Despawn();
}

// Chains.

void LevelEntPickup::SetSequenceNum(int number) {
    m_sequenceNumber = number;
    if (Type() != PickupType::MISSION_CHAIN) return;
    // Link 0 may be taken at once; the others stay small until the link before them is collected.
    if (number == 0)
        ChainSetActive();
    else
        ChainSetOutOfSequence();
}

// The pickup passed in becomes m_parentPickup, the link to be taken after this one, and this one
// becomes its m_childPickup. With links 0, 1 and 2, the parent of 0 is 1 and the parent of 1 is 2.
void LevelEntPickup::ChainToChildPickup(Ref<LevelEntPickup> pickup) {
    m_parentPickup = pickup;
    if (pickup) pickup->m_childPickup = this;
}

void LevelEntPickup::ChainSetOutOfSequence() {
    m_specialState = SpecialStateType::CHAIN_OUT_OF_SEQUENCE;
    Owner()->SetLocalScale(CHAIN_SMALL_SIZE);
}

void LevelEntPickup::ChainSetActive() {
    m_specialState = SpecialStateType::NORMAL;
    // The last link stands out by colour and spin. The spin is multiplied in place, so a second
    // call on the same link would speed it up again.
    if (m_sequenceNumber == m_template->ComboMax() - 1) {
        SetSpriteColours(m_template->CollectColorDoubled());
        m_rotationSpeed *= 4;
    }
    // Link 0 is active from the start, so there is no progress to announce.
    if (m_sequenceNumber > 0) Sound::Play("showHint", 0.5f);
    Tween::Scale(Owner(), m_template->Owner()->LocalScale(), 0.7f).Ease(EaseType::OUT_ELASTIC);
}

bool LevelEntPickup::UpdateChain() {
    if (!m_chainLine) return false;
    const Vec3 here{Owner()->Position().x, Owner()->Position().y, 0};
    if (Present(m_parentPickup)) {
        const Vec3 next = m_parentPickup->Owner()->Position();
        m_chainLine->SetPosition(0, here);
        m_chainLine->SetPosition(1, {next.x, next.y, 0});
        // The line up to the next link can still be in view after this one has left it, so this
        // one is kept until the next is below the bottom too.
        return next.y > ScreenBottom();
    }
    // More links are due but none is attached yet, so the line runs 12 units up and the link is
    // kept. A next link that was set and has despawned does not come here and ends in false.
    if (!m_parentPickup && m_sequenceNumber < m_template->ComboMax() - 1) {
        m_chainLine->SetPosition(0, here);
        m_chainLine->SetPosition(1, here + Vec3(0, 12, 0));
        return true;
    }
    return false;
}

void LevelEntPickup::CollectChain() {
    if (m_specialState == SpecialStateType::CHAIN_OUT_OF_SEQUENCE) {
        ChainFailed();
        PlayCollectSound(0, 1);
        if (IsSpawned()) Despawn();
        return;
    }
    const bool last = m_sequenceNumber >= m_template->ComboMax() - 1;
    // A chain whose next link is gone ends here as completed, just like one taken to its last
    // link. The test also guarantees that m_parentPickup can be used in the other branch.
    if (last || !Present(m_parentPickup)) {
        SpawnCollectParticle(3.5f, m_template->CollectColorDoubled());
        if (const Ref<Level> level = LevelWorld::Level()) level->ClearPickupChain();
        Sound::Play("scoreMilestone", 1);
        Report(1);
        PlayCollectSound(1.5f, 2);
    } else {
        SpawnCollectParticle(1.5f, m_template->CollectColor());
        m_parentPickup->ChainSetActive();
        Report(m_template->Value());
        PlayCollectSound(Map(static_cast<float>(m_sequenceNumber), 0, 6, 0.7f, 1.3f),
                         SoundDefinesPelluna::GetMusicalTone(m_sequenceNumber));
    }
    if (IsSpawned()) Despawn();
}

// Turns the links on both sides of this one into plain stars, walking each way until one is
// absent. They are gathered first because ChainFailedNode despawns them, and a despawned link may
// no longer lead to the rest. This link is left to the caller.
void LevelEntPickup::ChainFailed() {
    std::vector<Ref<LevelEntPickup>> linked;
    for (Ref<LevelEntPickup> next = m_parentPickup; Present(next); next = next->m_parentPickup) linked.push_back(next);
    for (Ref<LevelEntPickup> before = m_childPickup; Present(before); before = before->m_childPickup) {
        linked.push_back(before);
    }
    for (const Ref<LevelEntPickup>& node : linked) {
        if (Present(node)) node->ChainFailedNode();
    }
    Sound::Play("starChainFail", 1);
    if (const Ref<Level> level = LevelWorld::Level()) level->ClearPickupChain();
}

// Leaves a star with the link's own position, turn, size and speed, so a link still waiting its
// turn becomes a small star. Despawn comes last, as all of this is read from the link.
void LevelEntPickup::ChainFailedNode() {
    const Ref<SceneObject> self = Owner();
    const Vec3 at{self->Position().x, self->Position().y, 0};
    if (const Ref<LevelEntPickup> star =
            SpawnPickup(TemplatePickup::TEMPLATE_STAR, at, self->LocalRotation(), self->LocalScale())) {
        star->SetVelocity({m_velocity.x, m_velocity.y, 0});
    }
    if (const Ref<ParticleManager> particles = LevelWorld::Particles()) {
        if (const Ref<EntityParticle> puff =
                particles->Spawn("pickupSmall", at, glm::identity<Quat>(), self->LocalScale() * 3.0f)) {
            puff->SetStartColour(m_spriteRenderer->Color());
        }
    }
    if (IsSpawned()) Despawn();
}

void LevelEntPickup::ChainTerminate() {
    // The next link's pointer back is cleared only while it still leads here, so a link that has
    // since taken this place keeps its connection.
    if (m_parentPickup && m_parentPickup->m_childPickup == this) {
        m_parentPickup->m_childPickup = nullptr;
        m_parentPickup = nullptr;
    }
    const Ref<Level> level = LevelWorld::Level();
    if (level && level->GetChainHead() == this) level->ClearPickupChain();
}

// Shapes of a sequence mission.

void LevelEntPickup::CollectSequenceShape() {
    const Ref<MissionManager> missions = LevelWorld::Missions();
    const Ref<GameStateMachine> state = LevelWorld::State();
    const Ref<GameStateNormalGame> run = state ? state->StateNormal() : nullptr;
    // Without a mission manager the shape counts as the right one. The wrong-shape part further
    // down is therefore reached only with a manager, and uses it unchecked.
    if (!missions || missions->DidCollectNeededShape(*this)) {
        Report(m_template->Value());
        Color colour = m_template->CollectColor();
        colour.a = 0.7f;
        SpawnCollectParticle(2, colour);
        if (missions && missions->IsCompletedMission()) {
            PlayCollectSound(1, 1);
            // This shape goes first, so the clearing that follows deals only with those still out.
            if (IsSpawned()) Despawn();
            if (run) run->ClearPickups(PickupType::SEQUENCE_SHAPES);
            return;
        }
        if (run) run->DoSequenceMissionUICycle();
        PlayCollectSound(1, 1);
        if (IsSpawned()) Despawn();
        return;
    }
    if (run) run->DoWrongSequenceShapeUIRoutine();
    // A wrong shape reports nothing and throws away the progress made so far.
    if (const MissionManager::MissionPtr mission = missions->CurrentMission()) mission->ResetProgress();
    SpawnCollectParticle(1, Color(1, 0, 0, 0.7f));
    if (IsSpawned()) Despawn();
}
