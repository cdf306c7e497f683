#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/random/RegrowthSelectionParams.h"
#include "foundation/random/RegrowthSelector.h"

class Collider2D;
class CharacterTwitch;

/// A character's temperament: how long its gaze rests, how often it blinks, which things it looks at and how often,
/// and which face each of them brings. Look-at triggers sit in a selector whose chosen entry loses its chance and grows
/// it back, so the gaze wanders instead of repeating. External triggers answer events such as a tap or a fall.
class CharacterDisposition : public Component {
public:
    enum class StimulusType {
        LOOKAT_FORWARD = 0,
        LOOKAT_PLAYER = 1,
        LOOKAT_HAZARDS = 2,
        LOOKAT_REWARDS = 3,
        LOOKAT_OTHER_CHARACTERS = 4,
        LOOKAT_DECOS = 5,
        EXTERNAL_FALLING = 6,
        LOOKAT_TOTAL = 6,
        EXTERNAL_CHEER = 7,
        EXTERNAL_RANDOM = 8,
        EXTERNAL_PHOTO = 9,
        EXTERNAL_TAP = 10,
        TOTAL = 11,
    };

    enum class ExpressionType { IDLE, BLINK, WORRIED, PANIC, HAPPY, VOCALISE, CHEER, DANCE_FACE };

    struct ExpressionTrigger {
        struct ExpressionTriggerResponse {
            void Describe(Fields& fields);

            ExpressionType m_response = ExpressionType::IDLE;
            std::string m_param;
        };

        void Describe(Fields& fields);
        StimulusType Stimulus() const { return m_stimulus; }
        const std::vector<ExpressionTriggerResponse>& Responses() const { return m_responses; }
        /// A response picked uniformly; none when the trigger has none.
        const ExpressionTriggerResponse* GetResponse() const;

        StimulusType m_stimulus = StimulusType::LOOKAT_FORWARD;
        RegrowthSelectionParams m_chance;
        std::vector<ExpressionTriggerResponse> m_responses;
    };
    using Response = ExpressionTrigger::ExpressionTriggerResponse;

    static constexpr int LOOKAT_COUNT = static_cast<int>(StimulusType::LOOKAT_TOTAL);

    void Describe(Fields& fields) override;

    /// Builds the trigger tables once, and adds the twitches to their selector each time.
    void Init();
    const Response* FindExpressionResponse(ExpressionType type) const;
    const Response* GetRandomExpression() const;
    /// Seconds.
    float GetFixTime() const;
    float GetBlinkInterval() const;
    float GetBlinkTime() const { return eyeBlinkTime; }
    /// The idle choice of gaze and expression among the points of interest found around the face.
    void ChooseLookAtIdle(int numPoints, std::span<const Ref<Collider2D>> points, std::optional<Vec2>& eyeTarget,
                          const Response*& expression, Vec2 facePosition, float facing, bool excludeVocalise,
                          bool isInGame);
    bool ChooseExpressionExternal(StimulusType stimulus, std::optional<Vec2>& eyeTarget, const Response*& expression);
    bool HasStimulus(StimulusType stimulus) const;
    Ref<CharacterTwitch> GetTwitch();

    float eyeFixInterval = 1.1f;
    float eyeFixIntervalVar = 0.0f;
    float eyeBlinkInterval = 2.0f;
    float eyeBlinkIntervalVar = 0.0f;
    float eyeBlinkTime = 0.1f;
    float lookTargetAngle = 0.0f;    ///< Degrees from the owner's facing.
    float lookTargetRange = 180.0f;  ///< Half-width of the look cone, degrees.
    float lookTargetDistance = 5.0f;
    std::vector<ExpressionTrigger> m_triggers;
    std::vector<Ref<CharacterTwitch>> m_twitches;
    std::array<int, LOOKAT_COUNT> AwarenessToLayer{};
    RegrowthSelector<const ExpressionTrigger*> m_lookAtSelector;
    std::map<StimulusType, const ExpressionTrigger*> m_externalTriggers;
    RegrowthSelector<CharacterTwitch*> m_twitchSelector;
    float m_totalTriggerProb = -1.0f;  ///< -1 until the tables are built.
};
