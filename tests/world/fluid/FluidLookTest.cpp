#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/fluid/FluidFixture.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

/// Swims a figure of eight up and down the water, pushing it back and leaving ink behind, as a fish does.
class Swimmer : public Component {
public:
    float m_time = 0.0f;

private:
    Vec2 At(float t) const { return {3.0f * std::sin(t * 1.3f), 5.5f * std::sin(t * 0.65f)}; }
    void Update() override {
        m_time += Time::Delta();
        const Vec2 heading = At(m_time + 0.01f) - At(m_time);
        Owner()->SetLocalPosition({At(m_time), 0.0f});
        Owner()->SetLocalEulerAngles({0, 0, std::atan2(heading.y, heading.x) * Math::RAD_TO_DEG - 90.0f});
    }
};

/// The water on screen, with a camera that sees 9 by 16 units of it.
class FluidLookTest : public FluidFixture {
protected:
    FluidLookTest() {
        Screen::SetResolution(540, 960);
        const Ref<SceneObject> eye = SceneObject::Create("camera");
        eye->SetPosition({0, 0, -10});
        m_camera = eye->AddComponent<Camera>();
        m_camera->SetFieldOfView(2.0f * std::atan(0.8f) * Math::RAD_TO_DEG);
        m_camera->SetBackgroundColor(*Color::Parse("#0b0826"));
        m_camera->SetCullingMask({LayerMask::All().bits & ~(LayerMask::Of(LayerNames::Find("FluidInkBrushes")) |
                                                             LayerMask::Of(LayerNames::Find("FluidVelBrushes")))
                                                                .bits});
        Init();
    }

    Ref<SceneObject> AddSwimmer() {
        const Ref<SceneObject> swimmer = SceneObject::Create("swimmer");
        swimmer->AddComponent<Swimmer>();
        const Ref<SceneObject> ink = SceneObject::Create("ink", swimmer);
        ink->SetLayer(LayerNames::Find("FluidInkBrushes"));
        ink->SetLocalScale(0.55f);
        const Ref<SpriteRenderer> daub = ink->AddComponent<SpriteRenderer>();
        daub->SetSprite(Resources::Require<Sprite>("fluid/brushes/dot"));
        daub->SetSharedMaterial(Resources::Require<Material>("fluid/inkBrush"));
        ink->AddComponent<FluidInkBrush>()->Init();
        ink->GetComponent<FluidInkBrush>()->SetStrength(255, Fluid::Ink::A);

        // Behind the fish, pushing back: the jet that makes the wake.
        const Ref<SceneObject> push = SceneObject::Create("push", swimmer);
        push->SetLayer(LayerNames::Find("FluidVelBrushes"));
        push->SetLocalPosition({0, -0.35f, 0});
        push->SetLocalEulerAngles({0, 0, 180});
        push->SetLocalScale(0.9f);
        const Ref<MeshRenderer> mesh = push->AddComponent<MeshRenderer>();
        mesh->SetSharedMesh(m_fluid->GetBrush(Fluid::VelocityBrushType::ONE_DIRECTION));
        mesh->SetSharedMaterial(Resources::Require<Material>("fluid/velocityBrush"));
        push->AddComponent<FluidVelocityBrush>()->Init();
        push->GetComponent<FluidVelocityBrush>()->SetStrength(255);
        return swimmer;
    }

    Bitmap Shot(const std::string& name) {
        const Bitmap picture = Shots::Draw();
        Shots::Save(picture, "fluid/" + name);
        return picture;
    }

    Ref<Camera> m_camera;
};

/// The brightest a pixel gets, over the whole picture.
float Brightest(const Bitmap& picture) {
    float best = 0.0f;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Color c = picture.Pixel(x, y);
            best = std::max(best, std::max({c.r, c.g, c.b}));
        }
    }
    return best;
}

/// All the light in a picture that the ground does not give.
float Light(const Bitmap& picture) {
    const Color ground = picture.Pixel(0, 0);
    float total = 0.0f;
    for (int y = 0; y < picture.Height(); y += 2) {
        for (int x = 0; x < picture.Width(); x += 2) {
            const Color c = picture.Pixel(x, y);
            total += c.r + c.g + c.b - ground.r - ground.g - ground.b;
        }
    }
    return total;
}

TEST_F(FluidLookTest, ASwimmingFishLeavesACurlingWakeThatFades) {
    const Ref<SceneObject> swimmer = AddSwimmer();
    Step(240);
    const Bitmap wake = Shot("wake");
    EXPECT_GT(Brightest(wake), 0.6f) << "the fish's ink is the brightest thing on screen";

    Destroy(swimmer);
    Step(120);
    const Bitmap fading = Shot("wakeFading");
    Step(600);
    const Bitmap gone = Shot("wakeGone");
    EXPECT_LT(Light(fading), Light(wake) * 0.8f);
    EXPECT_LT(Brightest(gone), 0.2f);
}

}  // namespace
