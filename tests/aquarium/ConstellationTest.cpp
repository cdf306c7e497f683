#include "aquarium/constellations/Constellation.h"

#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using Constellations = EngineTest;

TEST_F(Constellations, EachSetHasAFigureWhoseThreadsJoinItsStarsAndTwinkle) {
    const Ref<SceneObject> all = Instantiate(Resources::Require<SceneObject>("constellations"));
    for (const char* set : {"koi", "reef", "drift", "frost", "deep", "lagoon", "glow", "star"})
        EXPECT_TRUE(all->Find(set)) << set;
    const Ref<Constellation> drift = all->Find("drift")->GetComponent<Constellation>();
    ASSERT_EQ(drift->Stars().size(), 6u);
    RunFrames(1);

    // The thread from star 0 to star 1 starts on star 0, points at star 1 and is 40 times its length in scale.
    const Ref<SceneObject> star0 = all->Find("drift/star0"), star1 = all->Find("drift/star1");
    const Ref<SceneObject> thread = all->Find("drift/line0");
    const Vec2 d = star1->Position2D() - star0->Position2D();
    EXPECT_NEAR(thread->Position().x, star0->Position().x, 1e-4f);
    EXPECT_NEAR(thread->LocalScale().x, 40 * glm::length(d), 1e-3f);
    EXPECT_NEAR(thread->TransformDirection({1, 0, 0}).y / thread->TransformDirection({1, 0, 0}).x, d.y / d.x, 1e-3f);

    // Rebuilt from the children, it finds the same stars and threads.
    drift->UpdateConstellation();
    EXPECT_EQ(drift->Stars().size(), 6u);
    EXPECT_EQ(drift->Lines().size(), 5u);

    // A star at full brightness falls a quarter of the way to somewhere in 0.7 to 0.9.
    drift->Stars()[0]->SetColor(Color(1, 1, 1, 1));
    RunFrames(1);
    const float alpha = drift->Stars()[0]->Color().a;
    EXPECT_GE(alpha, 0.925f - 1e-5f);
    EXPECT_LE(alpha, 0.975f + 1e-5f);
}

TEST_F(Constellations, AThreadWithAMissingStarKeepsWhereItWas) {
    const Ref<SceneObject> figure = Spawn(R"({"Constellation": {}, "children": {
        "a": {"pos": [0, 0], "ConstellationStar": {}, "SpriteRenderer": {}},
        "b": {"pos": [3, 4], "ConstellationStar": {}, "SpriteRenderer": {}},
        "line": {"ConstellationLine": {"point1": "../a", "point2": "../b"}, "SpriteRenderer": {}}}})");
    figure->GetComponent<Constellation>()->UpdateConstellation();
    const Ref<SceneObject> line = figure->Find("line");
    EXPECT_NEAR(line->LocalScale().x, 200, 1e-3f);
    DestroyImmediate(figure->Find("b"));
    line->GetComponent<ConstellationLine>()->UpdateLine();
    EXPECT_NEAR(line->LocalScale().x, 200, 1e-3f);
}
