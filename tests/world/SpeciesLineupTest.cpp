/*
 * Poses six species in one scene and checks, by numbers and by saved screenshots, that their eyes
 * follow a target, that they blink and that their fins swing. The fixture builds the scene for
 * each test and gathers its SpeciesPose components; Swim then advances the scene frame by frame,
 * and the tests read faces, eyes and limbs afterwards. Graphics, part factory and templates have
 * to be ready before the scene is instantiated, because the poses build themselves from them.
 */
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/SpeciesPose.h"
#include "world/faces/CharacterEye.h"
#include "world/faces/CharacterFace.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTemplate.h"
#include "world/fish/Limb.h"

namespace {

/// Six species side by side, climbing, with a pickup circling them that their eyes follow.
class SpeciesLineup : public EngineTest {
protected:
    SpeciesLineup() {
        Shots::StartGraphics();
        Resources::Require<FishPartFactory>("fishPartFactory")->Init();
        // The entity manager sets each species up as it registers it; here the test does.
        for (const Ref<FishTemplate>& species : Resources::LoadAll<FishTemplate>("fish/")) species->Init();
        m_scene = Instantiate(Resources::Require<SceneObject>("speciesLineup"));
        // Lets the poses start, since their bodies, limbs and faces are made in OnStart.
        RunFrames();
        for (const Ref<SpeciesPose>& pose : m_scene->GetComponentsInChildren<SpeciesPose>()) m_poses.push_back(pose);
    }

    /// Climbs and circles the pickup for a while, every face fixed on it.
    void Swim(double seconds) {
        // Sixty steps to the second, so Swim(0.05) runs 3 frames and Swim(2.0) runs 120.
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            m_time += FRAME_SECONDS;
            m_scene->SetPosition({0.0f, static_cast<float>(m_time * 1.5), 0.0f});
            const Ref<SceneObject> pickup = m_scene->Find("pickup");
            // A local position, so the ellipse (2.4 to either side, from -2.8 to 3.6 in height)
            // climbs along with the scene.
            pickup->SetLocalPosition({2.4f * std::cos(m_time * 1.3), 0.4f + 3.2f * std::sin(m_time * 1.3), 0.0f});
            // Renews the look every half second, before its time of 1 is over. The count restarts
            // with each call, so even a 3-frame Swim renews it.
            if (frame % 30 == 0) {
                for (const Ref<SpeciesPose>& pose : m_poses) pose->SetLookTarget(pickup, 1.0f);
            }
            RunFrames();
        }
    }

    Ref<SceneObject> m_scene;
    std::vector<Ref<SpeciesPose>> m_poses;
    // Carries on from one Swim to the next, so the climb and the circle never jump back.
    double m_time = 0;
    bool m_blinkShot = false;
};

}  // namespace

TEST_F(SpeciesLineup, SixSpeciesSwimSideBySideWithEyesOnThePickup) {
    ASSERT_EQ(m_poses.size(), 6u);
    Swim(2.0);
    Shots::Save(Shots::Draw(), "world/species/lineup");
    for (const Ref<SpeciesPose>& pose : m_poses) {
        EXPECT_FALSE(pose->Face()->Eyes().empty()) << pose->Name();
        EXPECT_FALSE(pose->Limbs().empty()) << pose->Name();
        for (const Ref<CharacterEye>& eye : pose->Face()->Eyes()) {
            // A turned rotator has rolled the pupil off the eye's centre.
            const Quat turned = eye->RotatorObject()->Rotation();
            // A turn about z alone, like the body's sway, leaves x and y at zero. A sum of 0.05 is
            // a tilt of about 6 degrees.
            EXPECT_GT(std::abs(turned.x) + std::abs(turned.y), 0.05f) << pose->Name();
        }
    }
}

TEST_F(SpeciesLineup, EyesFollowThePickupFromSideToSide) {
    Swim(1.0);
    const Ref<CharacterEye> eye = m_poses.front()->Face()->Eyes().front();
    std::vector<float> sideways;
    for (const float x : {-2.5f, 2.5f}) {
        // The time of 5 outlasts the 20 frames the eyes get to turn.
        for (const Ref<SpeciesPose>& pose : m_poses) pose->SetLookTarget(Vec2(x, pose->GetPosition().y + 0.5f), 5.0f);
        RunFrames(20);
        // The pupil sits in front of its rotator, so the rotator's turn carries it toward the target's side.
        sideways.push_back((eye->RotatorObject()->Rotation() * Vec3(0, 0, -1)).x);
        Shots::Save(Shots::Draw(), x < 0 ? "world/species/lookLeft" : "world/species/lookRight");
    }
    EXPECT_LT(sideways[0], -0.1f);
    EXPECT_GT(sideways[1], 0.1f);
}

TEST_F(SpeciesLineup, EveryCardShowsItsSpecies) {
    // Clears the lineup away so that it does not appear in the shot of the cards.
    m_scene->SetActive(false);
    Instantiate(Resources::Require<SceneObject>("speciesCards"));
    for (const char* id : {"koiBlue", "koiGold", "crabRed", "pufferSun", "jellyRose", "mantaTeal", "squidViolet"}) {
        EXPECT_TRUE(Resources::Load<Sprite>(fmt::format("Cards/{}", id))) << id;
        EXPECT_TRUE(Resources::Load<SceneObject>(fmt::format("UIImages/{}", id))) << id;
    }
    Shots::Save(Shots::Draw(), "world/species/cards");
}

TEST_F(SpeciesLineup, EyesBlinkAndFinsSwingAfterTheBody) {
    Swim(0.5);
    const Ref<SpeciesPose> koi = m_poses.front();
    const Ref<Limb> fin = koi->Limbs().front();
    std::vector<float> angles;
    bool sawOpen = false, sawClosed = false;
    // Samples every third frame for 4.5 seconds, which must include a blink.
    for (int step = 0; step < 90; ++step) {
        Swim(0.05);
        const float z = fin->SpritePivot()->EulerAngles().z;
        // Brings 350 to -10, so that a fin swinging through zero does not count as a swing of
        // nearly 360 degrees.
        angles.push_back(z > 180.0f ? z - 360.0f : z);
        (koi->Face()->Blinking() ? sawClosed : sawOpen) = true;
        if (koi->Face()->Blinking() && !m_blinkShot) {
            Shots::Save(Shots::Draw(), "world/species/blink");
            m_blinkShot = true;
        }
    }
    EXPECT_TRUE(sawOpen);
    EXPECT_TRUE(sawClosed);
    const auto [low, high] = std::ranges::minmax(angles);
    EXPECT_GT(high - low, 5.0f) << "the fin hardly swings";
    Shots::Save(Shots::Draw(), "world/species/swing");
}
