/*
 * Picks where a face looks and which expression it wears, by chance in idle moments and by lookup
 * for outside events. Init sorts the triggers into a selector for gaze stimuli and a map for
 * external ones. Both hold pointers into m_triggers, so that vector must not be resized or
 * reassigned once they are built. ChooseLookAtIdle masks the entries that do not apply before
 * drawing one, while ChooseExpressionExternal reads only the map. The responses handed out are
 * still owned by the triggers.
 */
#include "world/faces/CharacterDisposition.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/scene/Layers.h"
#include "world/faces/CharacterTwitch.h"

REGISTER_TYPE(CharacterDisposition);

using Stimulus = CharacterDisposition::StimulusType;
using Expression = CharacterDisposition::ExpressionType;

void CharacterDisposition::ExpressionTrigger::ExpressionTriggerResponse::Describe(Fields& fields) {
    fields("m_response", m_response);
    fields("m_param", m_param);
}

void CharacterDisposition::ExpressionTrigger::Describe(Fields& fields) {
    fields("m_stimulus", m_stimulus);
    fields("m_chance", m_chance);
    fields("m_responses", m_responses);
}

const CharacterDisposition::Response* CharacterDisposition::ExpressionTrigger::GetResponse() const {
    if (m_responses.empty()) return nullptr;
    // Relies on an exclusive upper bound: three responses must give 0, 1 or 2.
    return &m_responses[Random::Range(0, static_cast<int>(m_responses.size()))];
}

void CharacterDisposition::Describe(Fields& fields) {
    fields("eyeFixInterval", eyeFixInterval);
    fields("eyeFixIntervalVar", eyeFixIntervalVar);
    fields("eyeBlinkInterval", eyeBlinkInterval);
    fields("eyeBlinkIntervalVar", eyeBlinkIntervalVar);
    fields("eyeBlinkTime", eyeBlinkTime);
    fields("lookTargetAngle", lookTargetAngle);
    fields("lookTargetRange", lookTargetRange);
    fields("lookTargetDistance", lookTargetDistance);
    fields("m_triggers", m_triggers);
    fields("m_twitches", m_twitches);
}

void CharacterDisposition::Init() {
    // A later call skips this block, so triggers added after the first Init never reach the
    // selector or the map.
    if (m_totalTriggerProb == -1.0f) {
        m_totalTriggerProb = 0.0f;
        for (const ExpressionTrigger& trigger : m_triggers) {
            // LOOKAT_COUNT is 6, so LOOKAT_DECOS (5) is the last gaze stimulus and
            // EXTERNAL_FALLING (6) already goes to the map.
            if (static_cast<int>(trigger.m_stimulus) < LOOKAT_COUNT) {
                m_lookAtSelector.AddSelection(&trigger, trigger.m_chance);
            } else {
                // emplace keeps an existing entry, so of two triggers with the same external
                // stimulus the first in the list answers.
                m_externalTriggers.emplace(trigger.m_stimulus, &trigger);
            }
        }
        using Layers::LayerIds;
        // Indexed by stimulus value. Forward and player, 0 and 1, are not searched for by layer
        // and hold -1.
        AwarenessToLayer = {-1,
                            -1,
                            Layers::ToInt(LayerIds::Death),
                            Layers::ToInt(LayerIds::Pickup),
                            Layers::ToInt(LayerIds::Player),
                            Layers::ToInt(LayerIds::Decoration)};
    }
    for (const Ref<CharacterTwitch>& twitch : m_twitches) {
        if (twitch) m_twitchSelector.AddSelection(twitch.Get(), twitch->m_chance);
    }
}

const CharacterDisposition::Response* CharacterDisposition::FindExpressionResponse(ExpressionType type) const {
    for (const ExpressionTrigger& trigger : m_triggers) {
        for (const Response& response : trigger.m_responses) {
            if (response.m_response == type) return &response;
        }
    }
    return nullptr;
}

// Draws a trigger, then one of its responses, so responses are not equally likely: with two
// triggers of one and four responses, the lone one has a chance of 1/2 and the others 1/8 each.
// Null also when the drawn trigger has no responses.
const CharacterDisposition::Response* CharacterDisposition::GetRandomExpression() const {
    if (m_triggers.empty()) return nullptr;
    return m_triggers[Random::Range(0, static_cast<int>(m_triggers.size()))].GetResponse();
}

float CharacterDisposition::GetFixTime() const {
    // A positive variation only lengthens the wait: 1.1 with 0.5 gives 1.1 to 1.6 seconds.
    if (eyeFixIntervalVar == 0.0f) return eyeFixInterval;
    return Random::Range(eyeFixInterval, eyeFixInterval + eyeFixIntervalVar);
}

float CharacterDisposition::GetBlinkInterval() const {
    if (eyeBlinkIntervalVar == 0.0f) return eyeBlinkInterval;
    return Random::Range(eyeBlinkInterval, eyeBlinkInterval + eyeBlinkIntervalVar);
}

namespace {

bool AnyOnLayer(int numPoints, std::span<const Ref<Collider2D>> points, int layer) {
    for (int i = 0; i < numPoints; ++i) {
        if (points[i] && points[i]->Owner()->Layer() == layer) return true;
    }
    return false;
}

}  // namespace

void CharacterDisposition::ChooseLookAtIdle(int numPoints, std::span<const Ref<Collider2D>> points,
                                            std::optional<Vec2>& eyeTarget, const Response*& expression,
                                            Vec2 facePosition, float facing, bool excludeVocalise, bool isInGame) {
    // AnyOnLayer and the search below index the span by this count, so it may not exceed the
    // span's size.
    numPoints = std::min(numPoints, static_cast<int>(points.size()));
    m_lookAtSelector.ClearMasks();
    for (int i = 0; i < m_lookAtSelector.GetNumSelections(); ++i) {
        const ExpressionTrigger* trigger = m_lookAtSelector.GetObject(i);
        const int stimulus = static_cast<int>(trigger->m_stimulus);
        bool masked = false;
        // Something to look at must be nearby for stimuli from 2 up. The lower two skip the test,
        // since their -1 would match no real layer and mask them.
        if (stimulus >= static_cast<int>(Stimulus::LOOKAT_HAZARDS) &&
            !AnyOnLayer(numPoints, points, AwarenessToLayer[stimulus])) {
            masked = true;
        }
        // The first response alone decides whether a trigger counts as vocal; a trigger without
        // responses stays eligible.
        if (excludeVocalise && !trigger->m_responses.empty()) {
            const Expression first = trigger->m_responses.front().m_response;
            if (first == Expression::VOCALISE || first == Expression::CHEER) masked = true;
        }
        if (!isInGame && trigger->m_stimulus == Stimulus::LOOKAT_FORWARD) masked = true;
        m_lookAtSelector.SetMaskedByIndex(i, masked);
    }
    m_lookAtSelector.Update();
    const ExpressionTrigger* chosen = m_lookAtSelector.SelectObject();

    // Cleared before the choice is used, so a draw without a target cannot leave the caller's
    // previous one standing.
    eyeTarget.reset();
    expression = nullptr;
    if (!chosen) return;

    switch (chosen->m_stimulus) {
        case Stimulus::LOOKAT_FORWARD:
            if (isInGame) {
                // A far point up and to the left: 1000 to 2999 across against 10000 up, about 6 to
                // 17 degrees off vertical, so the gaze varies slightly between draws.
                eyeTarget = facePosition + Vec2(-(1000.0f + static_cast<float>(Random::Range(0, 2000))), 10000.0f);
            } else {
                // At this distance the gap between two eyes hardly matters, and they look
                // practically parallel.
                eyeTarget = facePosition + 10000.0f * ExtensionsFloat::DegreesToVector(lookTargetAngle + facing);
            }
            break;
        case Stimulus::LOOKAT_PLAYER: break;
        default: {
            const int layer = AwarenessToLayer[std::min(static_cast<int>(chosen->m_stimulus), LOOKAT_COUNT - 1)];
            if (numPoints <= 0) break;
            // A random start with wrap-around visits each point once without always favouring the
            // first match: from 3 of 5 the order is 3, 4, 0, 1, 2.
            const int start = Random::Range(0, numPoints);
            for (int k = 0; k < numPoints; ++k) {
                const Ref<Collider2D>& point = points[(start + k) % numPoints];
                if (point && point->Owner()->Layer() == layer) {
                    eyeTarget = point->Owner()->Position2D();
                    break;
                }
            }
            break;
        }
    }
    expression = chosen->GetResponse();
}

bool CharacterDisposition::ChooseExpressionExternal(StimulusType stimulus, std::optional<Vec2>& eyeTarget,
                                                    const Response*& expression) {
    expression = nullptr;
    const auto found = m_externalTriggers.find(stimulus);
    if (found == m_externalTriggers.end()) return false;
    // EXTERNAL_RANDOM keeps the caller's gaze; the other stimuli drop it, even if no response
    // follows and the result is false. A stimulus without a trigger has returned above with the
    // target untouched.
    if (found->second->m_stimulus != Stimulus::EXTERNAL_RANDOM) eyeTarget.reset();
    expression = found->second->GetResponse();
    return expression != nullptr;
}

bool CharacterDisposition::HasStimulus(StimulusType stimulus) const {
    return std::ranges::any_of(m_triggers, [stimulus](const ExpressionTrigger& t) { return t.m_stimulus == stimulus; });
}

Ref<CharacterTwitch> CharacterDisposition::GetTwitch() {
    if (m_twitches.empty()) return nullptr;
    // Draws from what Init put in the selector, so Init has to run first.
    m_twitchSelector.Update();
    return m_twitchSelector.SelectObject();
}
