#pragma once

#include <vector>

#include "engine/render/ComputeBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidSimulation.h"
#include "world/fluid/FluidVelocityBrush.h"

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

/// Steps the water inside the frame, as the game does, with the camera where its object is.
class FluidDriver : public Component {
private:
    void Update() override { GetComponent<Fluid>()->UpdateFluid(Owner()->Position2D()); }
};

/// The real "fluid" template on a GPU, stepped frame by frame with its brush cameras drawing, as the game does it.
class FluidFixture : public EngineTest {
protected:
    static constexpr float PORTRAIT = 9.0f / 16.0f;
    static constexpr float PLAY_WIDTH = 9.0f;

    FluidFixture() {
        Shots::StartGraphics();
        Graphics::SetWork(Graphics::Work::OFFSCREEN);
        m_object = Instantiate(Resources::Require<SceneObject>("fluid"));
        m_fluid = m_object->GetComponent<Fluid>();
        m_object->AddComponent<FluidDriver>();
    }
    ~FluidFixture() override { Graphics::SetWork(Graphics::Work::NONE); }

    void Init(float aspect = PORTRAIT, int resolution = 64, bool readBack = true) {
        m_fluid->Init(aspect, PLAY_WIDTH, readBack, resolution);
    }

    /// Frames of the game with the water following its object, which stands for the camera.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Frame(FRAME_SECONDS, true);
    }

    /// Frames of the game with the camera moving by `perFrame` before each.
    void MoveView(Vec2 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            m_object->SetPosition2D(m_object->Position2D() + perFrame);
            Step();
        }
    }

    /// A round brush of ink A at full strength.
    static Ref<SceneObject> AddInkDot(Ref<SceneObject> parent, float scale) {
        const Ref<SceneObject> ink = SceneObject::Create("ink", parent);
        ink->SetLayer(LayerNames::Find("FluidInkBrushes"));
        ink->SetLocalScale(scale);
        const Ref<SpriteRenderer> daub = ink->AddComponent<SpriteRenderer>();
        daub->SetSprite(Resources::Require<Sprite>("fluid/brushes/dot"));
        daub->SetSharedMaterial(Resources::Require<Material>("fluid/inkBrush"));
        ink->AddComponent<FluidInkBrush>()->Init();
        ink->GetComponent<FluidInkBrush>()->SetStrength(255, Fluid::Ink::A);
        return ink;
    }

    /// A fish's brushes, swimming about the middle of `parent`.
    Ref<SceneObject> AddSwimmer(Ref<SceneObject> parent = nullptr) {
        const Ref<SceneObject> swimmer = SceneObject::Create("swimmer", parent);
        swimmer->AddComponent<Swimmer>();
        AddInkDot(swimmer, 0.55f);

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

    /// Only these passes run: the rest of the step leaves the fields alone.
    void OnlyPasses(int mask) { m_fluid->DebugSetProfileMode(Fluid::DebugProfileMode(mask)); }
    void Calm() { m_object->Find("stirrers")->SetActive(false); }

    /// Water at rest that only carries its ink, which never fades: what comes in over an edge is all there is to see.
    void CalmInkThatOnlyMoves(float aspect = PORTRAIT) {
        Init(aspect);
        Calm();
        OnlyPasses(int(Fluid::DebugProfileMode::INK_ADVECT));
        m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
        Step(2);
    }

    IntVector2 SimSize() const { return m_fluid->GetSimulation().Resolution(); }
    IntVector2 InkSize() const { return m_fluid->GetInk().Resolution(); }

    std::vector<Vec2> Velocity() const {
        std::vector<Vec2> cells(size_t(SimSize().Area()));
        m_fluid->GetVelocityBuffer()->GetData(cells);
        return cells;
    }
    /// Three amounts a cell.
    std::vector<float> Ink() const {
        std::vector<float> cells(size_t(InkSize().Area()) * 3);
        m_fluid->GetInk().ParticlesBuffer()->GetData(cells);
        return cells;
    }
    void SetVelocity(const std::function<Vec2(int, int)>& at) {
        std::vector<float> cells;
        for (int y = 0; y < SimSize().y; ++y) {
            for (int x = 0; x < SimSize().x; ++x) {
                const Vec2 v = at(x, y);
                cells.insert(cells.end(), {v.x, v.y});
            }
        }
        m_fluid->GetSimulation().SetVelocityData(cells);
    }
    /// Ink A in a disc about an ink cell.
    void PaintInkDisc(Vec2 centre, float radius, int set = 0) {
        std::vector<float> cells(size_t(InkSize().Area()) * 3, 0.0f);
        for (int y = 0; y < InkSize().y; ++y) {
            for (int x = 0; x < InkSize().x; ++x) {
                if (Math::Length(Vec2(x, y) - centre) < radius)
                    cells[size_t(x + InkSize().x * y) * 3 + size_t(set)] = 1.0f;
            }
        }
        m_fluid->GetInk().SetInkData(cells);
    }
    /// Where the weight of an ink set (A unless said) lies, in ink cells.
    Vec2 InkCentre(int set = 0) const {
        const std::vector<float> cells = Ink();
        Vec2 sum(0.0f);
        float total = 0.0f;
        for (int y = 0; y < InkSize().y; ++y) {
            for (int x = 0; x < InkSize().x; ++x) {
                const float amount = cells[size_t(x + InkSize().x * y) * 3 + size_t(set)];
                sum += amount * Vec2(x, y);
                total += amount;
            }
        }
        return total > 0.0f ? sum / total : Vec2(-1.0f);
    }

    Ref<SceneObject> m_object;
    Ref<Fluid> m_fluid;
};
