/*
 * Drives a face by direct calls and frame by frame, and checks its blinking, its answers to
 * stimuli and where it may look. The fixture spawns one object holding the face and its
 * disposition, initialises both, then joins them to a stub owner that never moves or turns.
 * Timings and triggers come from the fixture's JSON, so the values expected in the tests must
 * change along with it.
 */
#include "world/faces/CharacterFace.h"

#include "support/EngineTest.h"
#include "world/faces/IFaced.h"

namespace {

/// An owner facing up the screen from the origin.
class Owner : public IFaced {
public:
    float GetFacing() override { return 90.0f; }
    Vec2 GetPosition() override { return {0, 0}; }
    Ref<SceneObject> GetGameObj() override { return nullptr; }
    void SetLookTarget(Ref<SceneObject>, std::optional<float>,
                       std::optional<CharacterDisposition::ExpressionType>) override {}
    void SetLookTarget(Vec2, std::optional<float>, std::optional<CharacterDisposition::ExpressionType>) override {}
};

class CharacterFaceTest : public EngineTest {
protected:
    CharacterFaceTest() {
        // Each trigger has a single response, so no answer depends on a choice. EXTERNAL_CHEER has
        // no trigger, which the stimulus test relies on.
        const Ref<SceneObject> object = Spawn(R"({"CharacterFace": {}, "CharacterDisposition": {
            "eyeBlinkInterval": 1, "eyeBlinkTime": 0.1, "eyeFixInterval": 5,
            "triggers": [
                {"stimulus": "LOOKAT_HAZARDS", "responses": [{"response": "WORRIED"}]},
                {"stimulus": "EXTERNAL_TAP", "responses": [{"response": "VOCALISE"}]},
                {"stimulus": "EXTERNAL_RANDOM", "responses": [{"response": "HAPPY"}]}]}})");
        m_face = object->GetComponent<CharacterFace>();
        m_disposition = object->GetComponent<CharacterDisposition>();
        m_disposition->Init();
        m_face->Init();
        m_face->InitTemplate(&m_owner, m_disposition, {});
    }

    Owner m_owner;
    Ref<CharacterFace> m_face;
    Ref<CharacterDisposition> m_disposition;
};

}  // namespace

TEST_F(CharacterFaceTest, EyesOpenAtOnceThenBlinkForTheBlinkTime) {
    std::string pattern;
    for (int frame = 0; frame < 80; ++frame) {
        // The state is noted before time advances, so an index in the pattern is the number of
        // frames already run. 80 frames leave room for 60 open, 6 closed and the reopening.
        m_face->UpdateFace();
        pattern += m_face->Blinking() ? 'x' : '.';
        RunFrames();
    }
    // Open for a second (60 frames), closed for 0.1 s (6 frames), open again.
    const size_t closed = pattern.find('x');
    EXPECT_NEAR(static_cast<double>(closed), 60, 1) << pattern;
    EXPECT_NEAR(static_cast<double>(pattern.find('.', closed) - closed), 6, 1) << pattern;
}

TEST_F(CharacterFaceTest, StimuliWithoutATriggerOrThatOnlyVocaliseChangeNoExpression) {
    m_face->SetLookTarget(Vec2(0, 3), 2.0f, CharacterDisposition::ExpressionType::IDLE);
    EXPECT_FALSE(m_face->TriggerStimulus(CharacterDisposition::StimulusType::EXTERNAL_CHEER, 0));
    EXPECT_TRUE(m_face->GetEyeTarget());
    // A vocal answer is refused, but the gaze has been let go already.
    EXPECT_FALSE(m_face->TriggerStimulus(CharacterDisposition::StimulusType::EXTERNAL_TAP, 0));
    EXPECT_FALSE(m_face->GetEyeTarget());
    // The tap cleared the gaze, so it is set again; otherwise the check below could not show that
    // a random stimulus keeps it.
    m_face->SetLookTarget(Vec2(0, 3), 2.0f, CharacterDisposition::ExpressionType::IDLE);
    EXPECT_TRUE(m_face->TriggerStimulus(CharacterDisposition::StimulusType::EXTERNAL_RANDOM, 0));
    EXPECT_TRUE(m_face->GetEyeTarget()) << "a random stimulus keeps the gaze";
    EXPECT_EQ(m_face->Expression(), CharacterDisposition::ExpressionType::HAPPY);
    EXPECT_EQ(m_disposition->FindExpressionResponse(CharacterDisposition::ExpressionType::CHEER), nullptr);
}

TEST_F(CharacterFaceTest, TheLookConeShutsOnlyExactlyBehind) {
    // Straight behind is -y here. 0.01 sideways over 5 down is only about 0.11 degrees off it, yet
    // still in range.
    EXPECT_TRUE(m_face->IsTargetWithinAngleRange({0.01f, -5}, 0));
    EXPECT_FALSE(m_face->IsTargetWithinAngleRange({0, -5}, 0));
    EXPECT_FLOAT_EQ(m_disposition->GetFixTime(), 5.0f);
}

TEST_F(CharacterFaceTest, WithNothingToSeeAtHomeTheFirstEntryIsTheFallback) {
    // Filled beforehand, so that the empty target afterwards proves the call cleared it.
    std::optional<Vec2> target = Vec2(1, 1);
    const CharacterDisposition::Response* expression = nullptr;
    m_disposition->ChooseLookAtIdle(0, {}, target, expression, {0, 0}, 90, true, false);
    EXPECT_FALSE(target);
    ASSERT_TRUE(expression);
    EXPECT_EQ(expression->m_response, CharacterDisposition::ExpressionType::WORRIED);
}
