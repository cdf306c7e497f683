#include "engine/audio/AudioSource.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/scene/Layers.h"
#include "level/LevelEntitiesFixture.h"
#include "level/entities/LevelEntBinary.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntLaser.h"
#include "level/entities/LevelEntSupernova.h"

namespace {

using Behaviour = TemplateHazard::BehaviourType;

class Hazards : public LevelEntitiesFixture {
protected:
    Ref<LevelEntHazard> SpawnHazard(const std::string& tpl, float scale = 1) {
        return SpawnKind<LevelEntHazard>("basicHazard", tpl, Vec3(0), scale);
    }

    /// Whether it would kill a fish now: one of its outlines, on the layer that kills, is live.
    static bool IsDeadly(const Ref<LevelEntHazard>& hazard) {
        const int death = Layers::ToInt(Layers::LayerIds::Death);
        const Ref<SceneObject> circle = hazard->CircleCollider();
        const Ref<SceneObject> outline = hazard->PolyCollider()->Owner();
        EXPECT_EQ(circle->Layer(), death);
        EXPECT_EQ(outline->Layer(), death);
        return circle->ActiveInHierarchy() || outline->ActiveInHierarchy();
    }
};

}  // namespace

TEST_F(Hazards, EachBehaviourIsDeadlyExactlyWhenItShouldBe) {
    struct Case {
        const char* tpl;
        bool deadlyAtOnce;
        bool outline;  ///< Deadly through its polygon rather than its circle.
    };
    for (const Case& c :
         {Case{"hazardUrchin", true, false}, Case{"hazardShrinker", true, false}, Case{"hazardGrower", true, false},
          Case{"hazardWobbler", true, false}, Case{"hazardPopper", false, false}, Case{"hazardLaser", false, true},
          Case{"hazardGap", false, false}}) {
        SCOPED_TRACE(c.tpl);
        const Ref<LevelEntHazard> hazard = SpawnHazard(c.tpl);
        EXPECT_EQ(IsDeadly(hazard), c.deadlyAtOnce);
        if (c.outline) EXPECT_TRUE(hazard->Template()->Collider());
        if (!c.deadlyAtOnce && hazard->Template()->Behaviour() != Behaviour::GAP) {
            hazard->Pop();
            EXPECT_TRUE(IsDeadly(hazard)) << "once it has fired";
            EXPECT_EQ(hazard->PolyCollider()->Owner()->ActiveInHierarchy(), c.outline);
        }
        hazard->Despawn();
    }
}

TEST_F(Hazards, AGapIsHarmlessEvenInAnInstanceThatWasAFiredPopper) {
    const Ref<LevelEntHazard> popper = SpawnHazard("hazardPopper");
    popper->Pop();
    ASSERT_TRUE(popper->Activated());
    popper->Despawn();

    Ref<LevelEntHazard> gap;
    // The pool hands parked instances out again; keep spawning until the popper's comes back.
    std::vector<Ref<LevelEntHazard>> others;
    while (gap != popper) {
        gap = SpawnHazard("hazardGap");
        if (gap != popper) others.push_back(gap);
        ASSERT_LT(others.size(), 100u);
    }
    EXPECT_FALSE(gap->Activated());
    EXPECT_EQ(gap->Progress(), 0);
    EXPECT_FALSE(IsDeadly(gap));
    EXPECT_FALSE(gap->FrontSprite()->Owner()->ActiveSelf()) << "a gap is not drawn";
}

TEST_F(Hazards, AFiredLaserGoesAfterATenthOfASecondButNotALaterUseOfItsInstance) {
    const Ref<LevelEntHazard> laser = SpawnHazard("hazardLaser", 4.5f);
    laser->Pop();
    RunSeconds(0.15);
    EXPECT_FALSE(laser->IsSpawned());

    const Ref<LevelEntHazard> again = SpawnHazard("hazardLaser", 4.5f);
    ASSERT_EQ(again, laser) << "the parked instance comes back";
    again->Pop();
    again->Despawn();
    const Ref<LevelEntHazard> urchin = SpawnHazard("hazardUrchin");
    ASSERT_EQ(urchin, laser);
    RunSeconds(0.3);
    EXPECT_TRUE(urchin->IsSpawned()) << "the laser's timer belonged to the laser";
}

TEST_F(Hazards, ABeamIsDeadlyOnlyInTheFrameItsPulseStarts) {
    const Ref<LevelEntHazard> beam = SpawnHazard("hazardBeam", 1);
    EXPECT_EQ(beam->Owner()->LocalScale().x, 20) << "it spans the whole column";
    int deadlyFrames = 0, flashes = 0;
    bool wasActivated = beam->Activated();
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
        if (beam->PolyCollider()->Owner()->ActiveInHierarchy()) ++deadlyFrames;
        if (beam->Activated() && !wasActivated) ++flashes;
        wasActivated = beam->Activated();
    }
    EXPECT_GE(flashes, 1);
    EXPECT_EQ(deadlyFrames, flashes) << "one deadly frame a pulse";
}

// The level slants a beam across the column so that a fish can choose where, and so when, it crosses it; a hazard of
// any other kind starts square whatever it was spawned with.
TEST_F(Hazards, ABeamKeepsTheSlantItWasSpawnedWithAndOtherHazardsStartSquare) {
    // How far its deadly outline rises for each unit across, in the world.
    const auto slope = [](const Ref<LevelEntHazard>& hazard) {
        const Mat4& world = hazard->PolyCollider()->Owner()->LocalToWorld();
        const Vec4 left = world * Vec4(-1, 0, 0, 1), right = world * Vec4(1, 0, 0, 1);
        return (right.y - left.y) / (right.x - left.x);
    };
    const Quat slanted = glm::angleAxis(glm::radians(15.0f), Vec3(0, 0, 1));
    const Ref<LevelEntHazard> beam =
        m_entities->Spawn<LevelEntHazard>("basicHazard", "hazardBeam", Vec3(0), slanted, Vec3(1));
    ASSERT_TRUE(beam);
    // As the level sets it going, turning it to face its fall.
    beam->SetMovement(0, Vec3(0, -2, 0));
    for (int frame = 0; frame < 12; ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
    }
    ASSERT_LT(beam->Owner()->Position().y, 0) << "it falls";
    // Its tilt in depth may foreshorten the rise a little, never flatten it.
    EXPECT_GT(slope(beam), std::tan(glm::radians(15.0f)) * 0.8f);
    EXPECT_LT(slope(beam), std::tan(glm::radians(15.0f)) * 1.01f);
    beam->Despawn();

    const Ref<LevelEntHazard> level =
        m_entities->Spawn<LevelEntHazard>("basicHazard", "hazardBeam", Vec3(0), glm::identity<Quat>(), Vec3(1));
    ASSERT_EQ(level, beam) << "the parked instance comes back";
    EXPECT_NEAR(slope(level), 0, 1e-4) << "nothing of the last slant is left";
    level->Despawn();

    const Ref<LevelEntHazard> laser =
        m_entities->Spawn<LevelEntHazard>("basicHazard", "hazardLaser", Vec3(0), slanted, Vec3(1));
    ASSERT_TRUE(laser);
    EXPECT_NEAR(glm::angle(laser->Owner()->LocalRotation()), 0, 1e-4);
}

TEST_F(Hazards, AHazardSpinsAtASpeedDrawnFromItsTemplate) {
    struct Case {
        const char* tpl;
        float slowest, fastest;  ///< Degrees a second, as the template gives them.
    };
    for (const Case& c : {Case{"hazardUrchin", 15, 45}, Case{"hazardWobbler", 5, 20}, Case{"binaryHalf", 60, 120}}) {
        SCOPED_TRACE(c.tpl);
        const Ref<LevelEntHazard> hazard = SpawnHazard(c.tpl);
        const Ref<SceneObject> rotator = hazard->Rotator();
        ASSERT_EQ(glm::angle(rotator->LocalRotation()), 0) << "a spawn starts it upright";
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            m_entities->UpdateEntities();
        }
        // A second of turning about the view's axis, either way.
        const Quat turned = rotator->LocalRotation();
        EXPECT_NEAR(std::abs(glm::axis(turned).z), 1, 1e-3);
        const float degrees = glm::degrees(glm::angle(turned));
        EXPECT_GE(degrees, c.slowest - 0.5f);
        EXPECT_LE(degrees, c.fastest + 0.5f);
        hazard->Despawn();
    }
}

TEST_F(Hazards, ASpawnSetsTheHazardUpAfresh) {
    const Ref<LevelEntHazard> hazard = SpawnHazard("hazardUrchin", 2);
    EXPECT_EQ(hazard->Owner()->LocalScale().x, 2) << "a hazard's scale is its radius";
    EXPECT_TRUE(hazard->FrontSprite()->Owner()->ActiveSelf());
    EXPECT_EQ(hazard->SoundLoop()->Clip(), hazard->Template()->SoundLoopClip());
    hazard->Despawn();
    EXPECT_FALSE(hazard->SoundLoop()->Clip()) << "a parked hazard is silent";
}

TEST_F(Hazards, ABinaryHidesASecretShellInAboutOneSpawnInFive) {
    int secrets = 0;
    const int spawns = 400;
    for (int i = 0; i < spawns; ++i) {
        const Ref<LevelEntBinary> binary = SpawnKind<LevelEntBinary>("binaryHazard", "binaryBasic");
        EXPECT_EQ(binary->Owner()->GetComponentsInChildren<LevelEntHazard>().size(), 2u);
        if (binary->HasSecret()) {
            ++secrets;
            binary->CollectSecret();
            EXPECT_FALSE(binary->HasSecret()) << "a shell is taken once";
        }
        for (const Ref<LevelEntHazard>& half : binary->Owner()->GetComponentsInChildren<LevelEntHazard>())
            half->Despawn();
        binary->Despawn();
    }
    EXPECT_NEAR(secrets, spawns / 5.0, spawns / 12.0);
}

TEST_F(Hazards, ALaserColumnWarnsThenFiresForAMomentAndGoes) {
    const Ref<LevelEntLaser> laser = SpawnKind<LevelEntLaser>("laser", "laserColumn", {2, 0, 0});
    const Ref<SceneObject> beam = laser->Owner()->Find("beam");
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
    }
    EXPECT_FALSE(beam->ActiveSelf());
    bool fired = false;
    for (int frame = 0; frame < 60 && laser->IsSpawned(); ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
        fired = fired || beam->ActiveSelf();
    }
    EXPECT_TRUE(fired);
    EXPECT_FALSE(laser->IsSpawned());
}

TEST_F(Hazards, ASupernovaIsDeadlyOnlyWhileItFires) {
    using State = LevelEntSupernova::State;
    const Ref<LevelEntSupernova> nova = SpawnKind<LevelEntSupernova>("supernova", "supernovaBasic");
    std::vector<State> seen;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
        EXPECT_EQ(nova->Collision()->ActiveSelf(), nova->CurrentState() == State::FIRING);
        if (seen.empty() || seen.back() != nova->CurrentState()) seen.push_back(nova->CurrentState());
    }
    EXPECT_EQ(seen, (std::vector<State>{State::WAITING, State::WARNING, State::FIRING, State::DONE}));
    EXPECT_TRUE(nova->IsSpawned()) << "a spent supernova stays, dark";
}

namespace {

void ExpectColour(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
}

}  // namespace

// Each round hazard of the game wears its hot rim as a mesh over its dark body: its own hue of its template's three
// colours, its glints scrolling round it, drawn between the body and the glow.
TEST_F(Hazards, ARoundHazardWearsAHotRimInItsOwnHueWhoseGlintsMove) {
    for (const char* tpl :
         {"hazardUrchin", "hazardShrinker", "hazardGrower", "hazardWobbler", "hazardThornpod", "hazardCinder",
          "hazardSpore", "binaryHalf", "orbitalUrchin", "orbitalCore", "hazardCrystal"}) {
        SCOPED_TRACE(tpl);
        const Ref<LevelEntHazard> hazard = SpawnHazard(tpl);
        const Ref<::MeshRenderer> mesh = hazard->Mesh();
        TemplateHazard& look = *hazard->Template();
        ASSERT_TRUE(look.MeshRenderer() && look.UseColorMatrix()) << "no rim to wear";
        ASSERT_TRUE(mesh->Owner()->ActiveInHierarchy());
        EXPECT_EQ(mesh->SharedMesh(), look.MeshRenderer()->SharedMesh());
        EXPECT_EQ(hazard->GlowPolyScale(), look.NumSidesOfPrism());

        // The matrix keeps the shift that this spawn drew, so its colours are this hazard's.
        ColorMatrix& matrix = look.GetColorMatrix();
        EXPECT_LE(std::abs(matrix.m_currentShift), matrix.m_hueShift);
        const Material& material = mesh->ActiveMaterial();
        ExpectColour(material.GetColor("_Color"), matrix.GetColor(0), "highlights");
        ExpectColour(material.GetColor("_Color2"), matrix.GetColor(1), "middle tones");
        ExpectColour(material.GetColor("_Color3"), matrix.GetColor(2), "shadows");
        ExpectColour(hazard->GlowSprite()->Color(), matrix.DoHueShift(look.GlowSpriteRenderer()->Color()), "glow");
        EXPECT_LT(matrix.GetColor(2).ToHsv().z, 0.3f) << "the rim fades into a dark body";
        EXPECT_GT(matrix.GetColor(0).ToHsv().z, 0.9f) << "and burns nearly white at its edge";

        // The body under it, the rim, then the glow over both.
        const Ref<SpriteRenderer> body = hazard->FrontSprite();
        if (body->Owner()->ActiveSelf()) EXPECT_LT(body->SortingOrder(), mesh->SortingOrder());
        EXPECT_EQ(mesh->SortingOrder(), look.GlowSpriteRenderer()->SortingOrder());
        EXPECT_EQ(hazard->GlowSprite()->SortingOrder(), mesh->SortingOrder() + 1);

        const Vec2 before = mesh->ActiveMaterial().TextureOffset();
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames();
            m_entities->UpdateEntities();
        }
        EXPECT_GT(Math::Length(mesh->ActiveMaterial().TextureOffset() - before), 0.05f) << "its glints run round it";
        hazard->Despawn();
    }
}

// A popper's bud is harmless while it rises, so it has no hot rim: the rim comes with the burst, when it kills, and a
// later spawn of the same instance rises as a bare bud again.
TEST_F(Hazards, APoppersRimBurnsOnlyOnceItHasBurst) {
    const Ref<LevelEntHazard> popper = SpawnHazard("hazardPopper");
    ASSERT_TRUE(popper->Template()->MeshRenderer()) << "the bloom has a rim to wear";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(IsDeadly(popper));
        EXPECT_FALSE(popper->Mesh()->Owner()->ActiveInHierarchy()) << "the bud shows no rim";
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            m_entities->UpdateEntities();
        }
        EXPECT_FALSE(popper->Mesh()->Owner()->ActiveInHierarchy()) << "nor while it rises";
        popper->Pop();
        EXPECT_TRUE(IsDeadly(popper));
        EXPECT_TRUE(popper->Mesh()->Owner()->ActiveInHierarchy()) << "the bloom burns at its edge";
        EXPECT_EQ(popper->Mesh()->SharedMesh(), popper->Template()->MeshRenderer()->SharedMesh());
        popper->Despawn();
        std::vector<Ref<LevelEntHazard>> others;
        for (Ref<LevelEntHazard> again; again != popper;) {
            again = SpawnHazard("hazardPopper");
            if (again != popper) others.push_back(again);
            ASSERT_LT(others.size(), 100u);
        }
    }
}

// A pooled instance takes on each template's look whole: a rim worn by its last use neither stays on a hazard that
// has none, nor keeps its colours on the next that has one.
TEST_F(Hazards, AnInstanceThatWoreARimShowsOnlyWhatItsNextTemplateGives) {
    const Ref<LevelEntHazard> crystal = SpawnHazard("hazardCrystal");
    ASSERT_GT(crystal->GlowPolyScale(), 0);
    crystal->Despawn();
    std::vector<Ref<LevelEntHazard>> others;
    Ref<LevelEntHazard> plain;
    while (plain != crystal) {
        plain = SpawnHazard("hazardLaser");
        if (plain != crystal) others.push_back(plain);
        ASSERT_LT(others.size(), 100u);
    }
    EXPECT_FALSE(plain->Mesh()->Owner()->ActiveSelf()) << "a laser has no rim";
    EXPECT_EQ(plain->GlowPolyScale(), 0) << "nor a prism to narrow a glow";
    plain->Despawn();

    Ref<LevelEntHazard> urchin;
    while (urchin != crystal) urchin = SpawnHazard("hazardUrchin");
    ExpectColour(urchin->Mesh()->ActiveMaterial().GetColor("_Color2"), urchin->Template()->GetColorMatrix().GetColor(1),
                 "the urchin's own middle tone");
    EXPECT_EQ(urchin->Mesh()->SharedMesh(), urchin->Template()->MeshRenderer()->SharedMesh());
}

// A crystal turns in depth like a coin, and its glow follows the width it shows: full face on, down to the inner
// radius of its six sides edge on.
TEST_F(Hazards, APrismsGlowNarrowsAsItTurnsAwayAndWidensAsItTurnsBack) {
    const Ref<LevelEntHazard> crystal = SpawnHazard("hazardCrystal");
    const int sides = crystal->GlowPolyScale();
    ASSERT_EQ(sides, 6);
    const float full = crystal->Template()->GlowSpriteRenderer()->Owner()->LocalScale().x;
    const float inner = std::cos(glm::radians(180.0f / static_cast<float>(sides)));
    // Its outline repeats every pair of sides.
    const float pairs = static_cast<float>(sides / 2);  // NOLINT(bugprone-integer-division): whole pairs
    float narrowest = full, widest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
        const float width = crystal->GlowSprite()->Owner()->LocalScale().x;
        const float turn = glm::radians(crystal->Mesh()->Owner()->LocalEulerAngles().y) * pairs;
        EXPECT_NEAR(width, full * (inner + (1 - inner) * std::abs(std::cos(turn))), 1e-3);
        narrowest = std::min(narrowest, width);
        widest = std::max(widest, width);
    }
    EXPECT_LT(narrowest, full * (inner + 0.02f)) << "it was seen edge on";
    EXPECT_GT(widest, full * 0.98f) << "and face on";
}
