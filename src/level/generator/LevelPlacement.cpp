// Where a spawn goes and how fast it moves: circles kept clear of the newest entities in space and time, and flat
// entities stacked one above the other.

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/Level.h"
#include "level/generator/TemplateGate.h"
#include "level/generator/TemplateHazard.h"
#include "level/generator/TemplateOrbital.h"
#include "world/entities/EntityTemplateBase.h"

namespace {

// Zero counts as positive, so a product with this never loses its size.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

// Chooses x first, then the velocity, and last the height, because the height needed to clear the
// tracked entities depends on both. The x of target is relative to the level's centre.
void Level::SetupCircularSpawn(Ref<LevelEntityDefinition> definition, float startScale, float width, Vec3& target,
                               Vec3& velocity, float& scale, bool photo) {
    const float speed = m_currentSpeed * BASE_SPEED;
    const LevelEntity& newest = m_previousEntities[0];
    const LevelEntity& second = m_previousEntities[1];
    const bool hasP0 = newest.Counts();
    const bool hasP1 = second.Counts();
    const Vec2 p0(newest.TargetPos.x - m_levelXPos, newest.TargetPos.y);
    const Vec2 p1(second.TargetPos.x - m_levelXPos, second.TargetPos.y);
    const bool isPickup = definition->IsPickup();
    const bool exactGaps = m_isTutorial && !isPickup;

    scale = startScale;
    target = Vec3(0);

    if (definition->ForceXPos()) {
        target.y = m_lastFlatEntityHeight;
        target.x = definition->ForcedXPos().Evaluate(Random::Value());
    } else {
        if (hasP0 && hasP1) {
            float g0 = 0, g1 = 0;
            if (photo) {
                g0 = g1 = isPickup ? 1.5f : 3.5f;
            } else if (exactGaps) {
                g0 = definition->GetExactGap(m_difficultyModifier) * Random::Range(0.9f, 1.1f);
                g1 = definition->GetExactGap(m_difficultyModifier) * Random::Range(0.9f, 1.1f);
            } else {
                g0 = definition->GetRandomGap(m_difficultyModifier);
                g1 = definition->GetRandomGap(m_difficultyModifier);
            }
            // Each circle's radius is the sum of both scales and the gap, so a crossing keeps the
            // wanted distance from both entities. Scales 1 and 2 with a gap of 3 give a radius of
            // 6.
            const Vec2 candidate = FindIntersection(p0, scale + g0 + newest.Scale, p1, scale + g1 + second.Scale);
            // A non-number fails every comparison, and so falls to the other side too.
            if (std::abs(candidate.x) < width && candidate.y > p0.y && Random::Value() >= 0.2f) {
                target.x = candidate.x;
                target.y = candidate.y;
            } else {
                // Goes to the other side of the centre from the newest entity. A random fifth of
                // the usable crossings end here too, for variety in x.
                target.x = Random::Range(0.0f, width) * -Sign(p0.x);
                target.y = 0;
            }
        } else {
            target.x = Random::Range(-width, width);
            target.y = GetPlayerPosAfterBufferTime() + scale + definition->GetRandomGap(m_difficultyModifier);
        }

        // A big circle on the centre line would close it: it shrinks to leave the safe lane open.
        const bool orbital = definition->Entity() && definition->Entity().As<TemplateOrbital>();
        if (scale > m_safeWidth && std::abs(target.x) < scale - m_safeWidth && !orbital) {
            // The circle then reaches exactly m_safeWidth past the centre line: with a safe width
            // of 2, a scale of 3 at x 0.5 becomes 2.5.
            scale = m_safeWidth + std::abs(target.x);
        }
    }

    if (photo) {
        if (definition == m_screenshotEntity) {
            velocity = Vec3(newest.Velocity, 0);
        } else {
            velocity = definition->GetExactVelocity(std::clamp(m_difficultyModifier, 0.0f, 1.0f) * 0.5f);
        }
        if (newest.m_definition && newest.m_definition == m_screenshotEntity &&
            Sign(target.x) == Sign(second.TargetPos.x)) {
            target.x = -target.x;
        }
        // Points the sideways speed away from the centre line, on whichever side the entity ended
        // up.
        if (definition->GetRandomXFlip()) velocity.x = Sign(target.x) * std::abs(velocity.x);
    } else {
        velocity = definition->GetRandomVelocity(m_difficultyModifier);
    }
    // Bigger ones drift sideways more slowly.
    velocity.x = Sign(velocity.x) * std::min(std::abs(velocity.x), std::abs(velocity.x) / scale);

    const bool chainInvolved =
        m_missionChainPickup && (definition == m_missionChainPickup || newest.m_definition == m_missionChainPickup);
    bool counted = false;
    float highest = 0;
    // Finds the lowest height that clears each counted record and keeps the greatest of them.
    for (int k = 0; k < NUM_ENTITIES_TO_TRACK; ++k) {
        const LevelEntity& record = m_previousEntities[k];
        if (!record.Counts()) continue;
        float lowest = 0;
        if (record.m_isCircular) {
            const float d = record.TargetPos.x - m_levelXPos;
            float f = 0;
            if (isPickup && record.m_isPickup && !definition->ForceXPos()) {
                f = 1.5f;
                // Draws a pickup 40% of the way towards the newest one, from x 5 to 3 if that one
                // is at 0. It happens on the first pass, so later records are measured against the
                // moved x.
                if (k == 0 && definition != m_missionChainPickup) target.x += (d - target.x) * 0.4f;
            }
            float h = 0;
            if (chainInvolved) {
                h = 2;
                f = 2;
            } else if (photo) {
                h = isPickup || record.m_isPickup ? 1.5f : 3.5f;
            } else if (m_isTutorial && !isPickup) {
                // The larger of the two entities' gaps wins, so neither is crowded.
                h = std::max(definition->GetExactGap(m_difficultyModifier),
                             record.m_definition ? record.m_definition->GetExactGap(m_difficultyModifier) : 0.0f);
            } else {
                h = std::max(definition->GetRandomGap(m_difficultyModifier),
                             record.m_definition ? record.m_definition->GetRandomGap(m_difficultyModifier) : 0.0f);
            }
            float o = scale + record.Scale + h;
            // A falling record has a negative y velocity and so closes faster than the level's own
            // speed.
            const float closing = speed - record.Velocity.y;
            if (definition->AddExtraSpacing()) {
                const float dv = std::abs(velocity.y - record.Velocity.y);
                const float sizes = scale + record.Scale;
                // Adds room for differing speeds: sizes of 4, a fall difference of 5, a closing
                // speed of 20 and sideways speeds of 1 each add 2 + 0.1 + 0.2.
                o += sizes * std::clamp(dv / 10.0f, 0.0f, 1.0f) + sizes / closing * 0.1f * dv +
                     (std::abs(velocity.x) + std::abs(record.Velocity.x)) / 10.0f;
            }
            const float dx = target.x - d;
            // Solves the right triangle for its upright side: a distance of 5 with 3 sideways
            // needs 4 of height. When the sideways distance alone is enough, the root is held at 0
            // and only the minimum f remains.
            const float vertical = std::max(f, std::sqrt(std::max(o * o - dx * dx, 0.0f)));
            // Scales the height by the closing speed: at level speed 10, a record falling at 5
            // closes at 15, so 6 units become 4.
            lowest = record.TargetPos.y + vertical / (closing / speed);
        } else {
            // A flat record is cleared by height alone, whatever the x.
            lowest = m_lastFlatEntityHeight +
                     definition->GetRandomGap(m_difficultyModifier) / ((speed - record.Velocity.y) / speed);
        }
        highest = counted ? std::max(highest, lowest) : std::max(0.0f, lowest);
        counted = true;
    }
    // Any counted record overrides the height chosen with x above; that one stands only when there
    // are no records.
    if (counted) target.y = highest;

    // Later flat entities stack from this height, so a circle may raise it but not lower it.
    m_lastFlatEntityHeight = std::max(m_lastFlatEntityHeight, target.y + scale);
}

// Stacks a flat entity above everything placed so far, using the shared height mark instead of the
// distance to each record.
void Level::SetupDistanceBasedSpawn(Ref<LevelEntityDefinition> definition, float scale, float width, Vec3& target,
                                    Vec3& velocity, Quat& rotation, bool photo) {
    const float speed = m_currentSpeed * BASE_SPEED;
    const LevelEntity& newest = m_previousEntities[0];
    const float gap = photo ? 3.0f : definition->GetRandomGap(m_difficultyModifier);

    float side = 0;
    if (newest.Counts()) {
        side = -Sign(newest.TargetPos.x - m_levelXPos);
    } else {
        side = Random::Value() < 0.5f ? -1.0f : 1.0f;
    }

    // One draw sets the tilt and, for a beam, the velocity too, so the two stay matched.
    const float t = Random::Value();
    const float tilt = definition->GetExactRotation(t);

    const Ref<TemplateHazard> hazard = definition->Entity() ? definition->Entity().As<TemplateHazard>() : nullptr;
    if (hazard && hazard->Behaviour() == TemplateHazard::BehaviourType::BEAM) {
        velocity = definition->GetExactVelocity(t);
    } else {
        velocity = definition->GetRandomVelocity(m_difficultyModifier);
    }

    const float angle = side * tilt;
    rotation = glm::angleAxis(glm::radians(angle), Vec3(0, 0, 1));

    // A tilted entity needs room for its raised end.
    const Ref<GameCamera> camera = Game::Instance() ? Game::Camera() : nullptr;
    const float worldWidth = camera ? camera->GetWorldSize().x : GAME_HALF_WIDTH * 2;
    // Half of the room needed, applied below and again above: a world width of 20 at 45 degrees
    // with scale 1 gives 5.
    const float extra = worldWidth * 0.2f * std::abs(std::tan(glm::radians(angle))) + scale;

    target = Vec3(side * Random::Range(0.0f, width),
                  extra + gap / ((speed - velocity.y) / speed) + m_lastFlatEntityHeight, 0);
    // With the mark at 10, extra 3, gap 4 and no fall, the target is at 17 and the mark moves to
    // 20.
    m_lastFlatEntityHeight = extra + target.y;
}

Vec2 Level::FindIntersection(Vec2 circle1Pos, float circle1Radius, Vec2 circle2Pos, float circle2Radius) {
    const Vec2 p1 = circle1Pos, p2 = circle2Pos;
    const float r1 = circle1Radius, r2 = circle2Radius;
    const float d = glm::length(p2 - p1);
    // Circles too far apart, or one inside the other, have no crossing and give the origin. Equal
    // circles on one centre pass this test and yield a non-number, which the caller's comparisons
    // turn down.
    if (std::abs(r1 - r2) > d || d > r1 + r2) return Vec2(0);

    const float a = d * d;
    // Shifts the midpoint along the line of centres to the height of the crossings. For centres
    // (0, 0) and (4, 0) with radii 5 and 3, c is 0.5, mid is (4, 0) and k is 1.5, so the crossings
    // are (4, -3) and (4, 3).
    const float c = (r1 * r1 - r2 * r2) / (2 * a);
    const Vec2 mid = (p1 + p2) / 2.0f + (p2 - p1) * c;
    const float diff = r1 * r1 - r2 * r2;
    const float k = std::sqrt(2 * (r1 * r1 + r2 * r2) / a - diff * diff / (a * a) - 1);
    const Vec2 first(mid.x + (p2.y - p1.y) * k / 2, mid.y + (p1.x - p2.x) * k / 2);
    const Vec2 second(mid.x - (p2.y - p1.y) * k / 2, mid.y - (p1.x - p2.x) * k / 2);
    // The higher crossing is the one further along the level.
    return first.y > second.y ? first : second;
}
