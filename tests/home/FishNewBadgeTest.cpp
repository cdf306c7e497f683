/*
 * Drives a badge built from its prefab through SetSprite, advances engine time and reads the
 * result off the child renderers. The badge alternates between a mission icon and a gem amount, so
 * the timing checks compare alphas with a point in a six-second cycle. A later SetSprite call
 * starts the same badge over.
 */
#include "home/FishNewBadge.h"

#include "engine/assets/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

class FishNewBadgeTest : public EngineTest {
protected:
    FishNewBadgeTest() {
        m_object = Instantiate(Resources::Require<SceneObject>("parts/newBadge"));
        m_badge = m_object->GetComponent<FishNewBadge>();
        m_icon = m_object->Find("backing/icon")->GetComponent<SpriteRenderer>();
        m_gems = {m_object->Find("backing/gem2a")->GetComponent<SpriteRenderer>(),
                  m_object->Find("backing/gem2b")->GetComponent<SpriteRenderer>()};
        m_backing = m_object->Find("backing");
    }

    float MissionAlpha() const { return m_icon->Color().a; }
    float GemAlpha() const { return m_gems[0]->Color().a; }

    Ref<SceneObject> m_object;
    Ref<FishNewBadge> m_badge;
    Ref<SpriteRenderer> m_icon;
    std::vector<Ref<SpriteRenderer>> m_gems;
    Ref<SceneObject> m_backing;
};

TEST_F(FishNewBadgeTest, TheMissionAndTheGemsTakeTurnsEverySixSeconds) {
    m_badge->SetSprite(nullptr, 0.5f, true, false, 2);
    RunSeconds(5.9);
    EXPECT_EQ(MissionAlpha(), 1);
    EXPECT_EQ(GemAlpha(), 0);
    RunSeconds(2.2);  // 1 s out, 1 s in
    EXPECT_TRUE(m_badge->IsShowingGemAmount());
    EXPECT_EQ(MissionAlpha(), 0);
    EXPECT_EQ(GemAlpha(), 1);
    EXPECT_EQ(m_gems[1]->Color().a, 1);
    // Now at 14.1 s. The second swap began at 12 and its fades ended at 14, so the six seconds run
    // from swap to swap and include the fades.
    RunSeconds(6);
    EXPECT_FALSE(m_badge->IsShowingGemAmount());
    EXPECT_EQ(MissionAlpha(), 1);
    EXPECT_EQ(GemAlpha(), 0);
}

// A new mission arriving while the gems show must not make the next swap fade the mission group back in.
TEST_F(FishNewBadgeTest, ANewMissionWhileTheGemsShowStartsTheCycleFromTheMission) {
    m_badge->SetSprite(nullptr, 0, true, false, 2);
    RunSeconds(8.5);
    ASSERT_TRUE(m_badge->IsShowingGemAmount());

    m_badge->SetSprite(nullptr, 0, true, false, 2);
    // Checked before any frame runs: SetSprite itself must reset the flag and both alphas.
    EXPECT_FALSE(m_badge->IsShowingGemAmount());
    EXPECT_EQ(MissionAlpha(), 1);
    EXPECT_EQ(GemAlpha(), 0);
    RunSeconds(8.5);
    EXPECT_TRUE(m_badge->IsShowingGemAmount());
    EXPECT_EQ(MissionAlpha(), 0);
    EXPECT_EQ(GemAlpha(), 1);
}

TEST_F(FishNewBadgeTest, TheRingShowsTheProgressAndIsHiddenAtNone) {
    const Ref<SpriteMask> mask = m_object->Find("backing/progress")->GetComponent<SpriteMask>();
    // The cutoff is one minus the progress: 0.25 gives 0.75, and a full ring gives 0. At no
    // progress the mask's object is off, so its cutoff goes unchecked.
    for (const auto& [progress, active, cutoff] :
         {std::tuple{0.0f, false, 0.0f}, {0.25f, true, 0.75f}, {1.0f, true, 0.0f}}) {
        m_badge->SetSprite(nullptr, progress, true, false, 1);
        EXPECT_EQ(mask->Owner()->ActiveSelf(), active) << progress;
        if (active) EXPECT_FLOAT_EQ(mask->AlphaCutoff(), cutoff) << progress;
    }
}

TEST_F(FishNewBadgeTest, AnAttractPopsTheBackingAndFadesItsFlash) {
    const Ref<SpriteRenderer> backing = m_backing->GetComponent<SpriteRenderer>();
    m_badge->SetSprite(nullptr, 0, true, true, 1);
    // Zero at once, before a frame has run; the pop then reaches full scale within about half a
    // second.
    EXPECT_EQ(m_backing->LocalScale(), Vec3(0));
    RunFrames();
    EXPECT_GT(backing->Color().b, 0.4f) << "starts near the highlight, which has little blue";
    EXPECT_LT(backing->Color().b, 0.6f);
    RunSeconds(0.45);
    EXPECT_NEAR(m_backing->LocalScale().x, FishNewBadge::SCALE.x, 1e-4);
    RunSeconds(1.1);
    EXPECT_NEAR(backing->Color().b, 1, 1e-3);

    m_badge->SetSprite(nullptr, 0, true, false, 1);
    EXPECT_EQ(m_backing->LocalScale(), FishNewBadge::SCALE);
}

TEST_F(FishNewBadgeTest, AGemAmountOutsideOneToThreeIsReportedAtTheSwap) {
    m_badge->SetSprite(nullptr, 0, true, false, 5);
    // Just past the swap due at 6 s, so a fade would already have taken the icon below 1.
    RunSeconds(6.1);
    EXPECT_TRUE(TookError("Invalid Gem Amount on FishNewBadge"));
    EXPECT_EQ(MissionAlpha(), 1) << "nothing fades";
    EXPECT_TRUE(m_badge->IsShowingGemAmount()) << "the flag still flips";
}

// The first mission pays shells, which the badge has no sprites to count: it keeps to the icon, quietly.
TEST_F(FishNewBadgeTest, ABadgeWithNoGemsKeepsToTheMission) {
    m_badge->SetSprite(nullptr, 0, true, false, 0);
    // Covers the swaps due at 6 and 12 s. Two flips would leave the flag false again, so the
    // icon's alpha is what shows that no swap ran.
    RunSeconds(13);
    EXPECT_FALSE(m_badge->IsShowingGemAmount());
    EXPECT_EQ(MissionAlpha(), 1);
    EXPECT_EQ(GemAlpha(), 0);
}

}  // namespace
