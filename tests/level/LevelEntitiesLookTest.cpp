#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/LayerMask.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "level/LevelEntitiesFixture.h"
#include "level/entities/LevelEntBinary.h"
#include "level/entities/LevelEntBoost.h"
#include "level/entities/LevelEntEgg.h"
#include "level/entities/LevelEntFood.h"
#include "level/entities/LevelEntGate.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntLaser.h"
#include "level/entities/LevelEntOrbital.h"
#include "level/entities/LevelEntSupernova.h"
#include "world/fluid/FluidFixture.h"

namespace {

/// Every kind of the run laid out on the real water, seen as the game's camera sees a 9 by 16 stretch of it.
class LevelEntitiesLook : public LevelSceneFixture<FluidFixture> {
protected:
    LevelEntitiesLook() {
        Screen::SetResolution(540, 960);
        const Ref<SceneObject> eye = SceneObject::Create("camera");
        eye->SetPosition({0, 0, -10});
        const Ref<Camera> camera = eye->AddComponent<Camera>();
        camera->SetFieldOfView(2.0f * std::atan(0.8f) * Math::RAD_TO_DEG);
        camera->SetBackgroundColor(Color::Parse("#0b0826").value());
        camera->SetCullingMask({LayerMask::All().bits & ~(LayerMask::Of(LayerNames::Find("FluidInkBrushes")) |
                                                          LayerMask::Of(LayerNames::Find("FluidVelBrushes")))
                                                             .bits});
        Init();
    }

    /// Lets the water and the entities run for a while, and saves what is on screen.
    Bitmap Shot(const std::string& name, int frames, const std::function<bool()>& until = {}) {
        for (int i = 0; i < frames || (until && !until()); ++i) {
            m_entities->UpdateEntities();
            Step();
        }
        const Bitmap picture = Shots::Draw();
        Shots::Save(picture, "level/" + name);
        return picture;
    }

    /// A row of pickups across the column, still.
    void PickupRow(float y, const std::vector<std::string>& templates, float scale = 1) {
        const float step = 8.0f / static_cast<float>(templates.size());
        for (size_t i = 0; i < templates.size(); ++i) {
            const float x = -4 + step * (static_cast<float>(i) + 0.5f);
            const std::string& tpl = templates[i];
            const bool star = tpl == "basicStar" || tpl == "bigStar";
            SpawnPickup(tpl, {x, y, 0}, star ? 0.8f * scale : scale);
        }
    }
};

/// How far a picture's pixels differ from the ground, summed over a patch.
float LightAround(const Bitmap& picture, Vec2 world) {
    const int cx = static_cast<int>((world.x + 4.5f) / 9.0f * static_cast<float>(picture.Width()));
    const int cy = static_cast<int>((8.0f - world.y) / 16.0f * static_cast<float>(picture.Height()));
    const Color ground = Color::Parse("#0b0826").value();
    float total = 0;
    for (int y = cy - 8; y <= cy + 8; ++y) {
        for (int x = cx - 8; x <= cx + 8; ++x) {
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) continue;
            const Color c = picture.Pixel(x, y);
            total += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b);
        }
    }
    return total;
}

/// The middle luminance of the pixels in a patch about a point, by the usual weights of their channels (0 to 1): how
/// bright a thing's middle looks, whatever a single highlight or a wisp of ink beside it does.
float MiddleLight(const Bitmap& picture, Vec2 world) {
    const int cx = static_cast<int>((world.x + 4.5f) / 9.0f * static_cast<float>(picture.Width()));
    const int cy = static_cast<int>((8.0f - world.y) / 16.0f * static_cast<float>(picture.Height()));
    std::vector<float> light;
    for (int y = cy - 12; y <= cy + 12; ++y) {
        for (int x = cx - 12; x <= cx + 12; ++x) {
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) continue;
            const Color c = picture.Pixel(x, y);
            light.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
        }
    }
    std::ranges::sort(light);
    return light.empty() ? 0 : light[light.size() / 2];
}

/// The light of the brightest tenth of the pixels in a disc of that radius (world units) about a point, by the usual
/// weights of their channels (0 to 1): how bright a thing's brightest parts look, where it is a ring with the water
/// showing through its middle.
float BrightestLight(const Bitmap& picture, Vec2 world, float radius) {
    const float perUnit = static_cast<float>(picture.Width()) / 9.0f;
    const int cx = static_cast<int>((world.x + 4.5f) * perUnit);
    const int cy = static_cast<int>((8.0f - world.y) / 16.0f * static_cast<float>(picture.Height()));
    const int r = static_cast<int>(radius * perUnit);
    std::vector<float> light;
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height() ||
                (x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r)
                continue;
            const Color c = picture.Pixel(x, y);
            light.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
        }
    }
    std::ranges::sort(light);
    return light.empty() ? 0 : light[light.size() * 9 / 10];
}

}  // namespace

// Nothing takes an egg and it harms nothing, so a player swims through it: it shows in the water, but never with the
// bright middle of what pays.
TEST_F(LevelEntitiesLook, AClutchOfEggsShowsInTheWaterWithoutTheGlowOfWhatPays) {
    SpawnPickup("basicStar", {-2, 0, 0}, 0.8f);
    SpawnKind<LevelEntEgg>("egg", "eggBasic", {2, 0, 0}, 0.55f);
    const Bitmap picture = Shot("egg", 60);
    EXPECT_GT(LightAround(picture, {2, 0}), 20) << "the egg does not show";
    const float star = MiddleLight(picture, {-2, 0}), egg = MiddleLight(picture, {2, 0});
    EXPECT_GT(star, 0.8f) << "the star does not show";
    EXPECT_LT(egg, 0.5f * star) << "the egg shines as a star does";
}

// Nothing rides a boost and it harms nothing: a whirl of current shows in the water, but its brightest streaks stay
// far from the light of what pays.
TEST_F(LevelEntitiesLook, ABoostShowsInTheWaterAsAWhirlWithoutTheGlowOfWhatPays) {
    SpawnPickup("basicStar", {-2, 0, 0}, 0.8f);
    SpawnKind<LevelEntBoost>("levelBoost", "boost", {2, 2, 0}, 0.9f);
    const Bitmap picture = Shot("boost", 60);
    EXPECT_GT(LightAround(picture, {2, 2.35f}), 10) << "the boost does not show";
    const float star = BrightestLight(picture, {-2, 0}, 0.3f), boost = BrightestLight(picture, {2, 2}, 0.42f);
    EXPECT_GT(star, 0.8f) << "the star does not show";
    EXPECT_LT(boost, 0.5f * star) << "the boost shines as a star does";
}

TEST_F(LevelEntitiesLook, EveryPickupGlowsOnTheWater) {
    PickupRow(6, {"basicStar", "bigStar", "currency", "premium", "eventCurrency"});
    PickupRow(3.5f, {"powerupShield", "powerupMultiplier", "powerupFrenzy", "powerupMagnet"}, 1.3f);
    PickupRow(1, {"zonePhoto", "missionStar", "missionStarlingSlow", "missionStarlingMed", "missionStarlingFast"});
    PickupRow(-1.5f, {"missionCluster", "missionClusterShard", "deflector", "shapeHeart", "shapeMoon", "shapeDrop"});
    const Ref<LevelEntPickup> first = SpawnPickup("missionChain", {-3, -4, 0});
    const Ref<LevelEntPickup> second = SpawnPickup("missionChain", {-1, -3.2f, 0});
    first->ChainToChildPickup(second);
    first->SetSequenceNum(0);
    second->SetSequenceNum(1);
    SpawnKind<LevelEntEgg>("egg", "eggBasic", {1.5f, -4, 0});
    SpawnKind<LevelEntBoost>("levelBoost", "boost", {0, -6, 0}, 1.2f);
    for (int i = 0; i < 5; ++i) {
        SpawnKind<LevelEntFood>("food", "foodPellet", {3.2f + 0.3f * i, -4 + 0.2f * (i % 2), 0});
    }
    const Bitmap picture = Shot("pickups", 90);
    EXPECT_GT(LightAround(picture, {-3.2f, 6}), 20) << "a star shows";
    EXPECT_GT(LightAround(picture, {1.5f, -4}), 20) << "an egg shows";
}

TEST_F(LevelEntitiesLook, EveryHazardIsDarkWithAHotRimOnTheWater) {
    // A supernova warms for a few seconds before it is seen.
    SpawnKind<LevelEntSupernova>("supernova", "supernovaBasic", {-3.8f, 0, 0}, 1);
    Shot("supernovaWarming", 200);
    const std::vector<std::string> row = {"hazardUrchin", "hazardShrinker", "hazardGrower", "hazardWobbler"};
    for (size_t i = 0; i < row.size(); ++i) {
        SpawnKind<LevelEntHazard>("basicHazard", row[i], {-3.3f + 2.2f * static_cast<float>(i), 6, 0}, 0.85f);
    }
    const Ref<LevelEntHazard> popper = SpawnKind<LevelEntHazard>("basicHazard", "hazardPopper", {-3, 3.5f, 0}, 0.9f);
    popper->Pop();
    SpawnKind<LevelEntHazard>("basicHazard", "hazardPopper", {-0.8f, 3.5f, 0}, 0.9f)->Owner()->SetLocalScale(0.6f);
    SpawnKind<LevelEntBinary>("binaryHazard", "binaryBasic", {1.8f, 3.5f, 0}, 2.6f);
    SpawnKind<LevelEntOrbital>("orbitalHazard", "orbitalRing", {-2.2f, 0.3f, 0}, 2.6f);
    SpawnKind<LevelEntOrbital>("orbitalHazard", "orbitalCored", {2.2f, 0.3f, 0}, 2.6f);
    SpawnKind<LevelEntGate>("gate", "gateBasic", {0, -2.8f, 0});
    const Ref<LevelEntHazard> laser = SpawnKind<LevelEntHazard>("basicHazard", "hazardLaser", {0, -4.5f, 0}, 4.5f);
    const Ref<LevelEntHazard> beam = SpawnKind<LevelEntHazard>("basicHazard", "hazardBeam", {0, -6, 0}, 1);
    SpawnKind<LevelEntLaser>("laser", "laserColumn", {3.6f, 0, 0}, 1);
    // Gates close on a fish; with none about, it stands as wide as it was drawn to start, so bring it in.
    m_entities->DoOnActiveEntities<LevelEntGate>("gate", [](Ref<LevelEntGate> gate) {
        ExtensionsTransform::SetLocalPosX(gate->LeftGate(), -1.2f);
        ExtensionsTransform::SetLocalPosX(gate->RightGate(), 1.2f);
    });
    // A laser shows only for the tenth of a second after it fires, and a beam in its flash: catch both.
    const Bitmap picture = Shot("hazards", 40, [&] {
        if (!beam->Activated() || laser->Activated()) return beam->Activated() && laser->Activated();
        laser->Pop();
        ExtensionsTransform::SetLocalScaleX(laser->Rotator(), 4.5f);
        return true;
    });
    EXPECT_GT(LightAround(picture, {-3.3f, 6}), 20) << "an urchin shows";
}
