/*
 * Spawns a fish template from JSON with one eye, one limb and one particle, and checks what Init
 * gathers from its children. The wiggle test calls a static function, so it runs without the
 * engine fixture.
 */
#include "world/fish/FishTemplate.h"

#include "support/EngineTest.h"
#include "world/faces/CharacterEyeTemplate.h"
#include "world/faces/CharacterTemplateLimb.h"

namespace {

class FishTemplateTest : public EngineTest {
protected:
    // The argument is pasted unquoted into the JSON, so it must be a bare true or false; doubled
    // braces come out of fmt as single ones. Init is left to the caller.
    static Ref<FishTemplate> MakeTemplate(const char* particleLoops) {
        return Spawn(fmt::format(R"({{
        "FishTemplate": {{"inkScrollSpeed": 5, "particlePersistentAquarium": "bubbles"}},
        "children": {{
            "bubbles": {{"ParticleSystem": {{"loop": {}}}, "EntityParticle": {{}}}},
            "eye": {{"SpriteRenderer": {{}}, "CharacterEyeTemplate": {{"pupil": "pupil"}},
                     "children": {{"pupil": {{"SpriteRenderer": {{}}}}}}}},
            "fin": {{"CharacterTemplateLimb": {{}}, "children": {{"a": {{"SpriteRenderer": {{}}}}}}}}}}}})",
                                 particleLoops))
            ->GetComponent<FishTemplate>();
    }
};

}  // namespace

TEST_F(FishTemplateTest, InitGathersEyesAndLimbsAndKeepsOnlyALoopingHomeParticle) {
    for (const auto& [loops, kept] : {std::pair{"true", true}, std::pair{"false", false}}) {
        const Ref<FishTemplate> tpl = MakeTemplate(loops);
        tpl->Init();
        EXPECT_EQ(static_cast<bool>(tpl->ParticlePersistentAquarium()), kept) << loops;
        ASSERT_EQ(tpl->GetNumEyeTemplates(), 1);
        EXPECT_TRUE(tpl->GetEyeTemplate(0)->SpriteEyeBase());
        ASSERT_EQ(tpl->GetNumLimbs(), 1);
        EXPECT_EQ(tpl->GetLimb(0)->Sprites().size(), 1u);
        EXPECT_EQ(tpl->GetInkScroll(), 0.0f) << "a still ramp ignores its speed";
    }
}

TEST(FishTemplateWiggle, NoSkewIsASineAndSkewLeansTheWave) {
    // The phases lie on both sides of the sine's peak near 1.57, so a lean either way would show.
    for (const float phase : {0.3f, 1.2f, 2.5f})
        EXPECT_NEAR(FishTemplate::WiggleWave(phase, 0), std::sin(phase), 1e-3f);
    EXPECT_GT(FishTemplate::WiggleWave(0.8f, 0.6f), FishTemplate::WiggleWave(0.8f, -0.6f));
}
