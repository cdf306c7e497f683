/*
 * Gives the quality test something to draw and checks whether a compute kernel can write a texture
 * that reads back correctly. OnCreated builds the trails and, where compute is supported, the
 * kernel's target. UpdateQualTest then moves the ring one frame per call, while TestTextureWrite
 * runs as a sequence over several frames and leaves its verdict in m_texWriteTestResult.
 * OnDestroyed gives both parts back.
 */
#include "game/quality/QualityTestAsset.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "world/effects/ParticleFluidFollow.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/fluid/FluidParams.h"

REGISTER_TYPE(QualityTestAsset);

namespace {
constexpr float RING_RADIUS = 3.0f;
constexpr float SWAY_DEGREES = 3.0f;
constexpr int COLOUR_TOLERANCE = 4;
}  // namespace

QualityTestAsset::QualityTestAsset() = default;
QualityTestAsset::~QualityTestAsset() = default;

void QualityTestAsset::Describe(Fields& fields) {
    fields("m_particles", m_particles);
    fields("m_fluidParams", m_fluidParams);
    fields.Required("m_trailObjectTemplate", m_trailObjectTemplate);
    fields.Required("m_trailTemplate", m_trailTemplate);
    fields.Required("m_testShader", m_testShader);
}

void QualityTestAsset::OnCreated() {
    if (m_particles) m_particles->OnAllocate();
    m_trailsHolder = SceneObject::Create("trailHolder");
    if (m_trailObjectTemplate && m_trailTemplate) {
        for (int i = 0; i < NUM_TRAILS; ++i) {
            // Ten trails at 36 degrees apart close the circle. Trail 2 sits at 72 degrees on the
            // radius of 3 and is turned to 162, a right angle to its spoke.
            const float degrees = 36.0f * static_cast<float>(i);
            const float radians = glm::radians(degrees);
            const Ref<FishTrail> trail = Instantiate(m_trailObjectTemplate);
            // A failed copy leaves its slot null, which is why the loops over m_trails skip null
            // entries.
            if (!trail) continue;
            trail->OnAllocate();
            trail->Init(m_trailTemplate->Owner(),
                        Vec3(RING_RADIUS * std::cos(radians), RING_RADIUS * std::sin(radians), 0),
                        Math::FromEuler({0, 0, degrees + 90.0f}), Vec3(1));
            trail->ThrowTrail(1.0f);
            trail->Owner()->SetParent(m_trailsHolder);
            m_trails[size_t(i)] = trail;
        }
    }
    // Leaving here keeps m_kernelTest at -1 and the texture null, the two things TestTextureWrite
    // checks before it starts.
    if (!ComputeShader::IsSupported() || !m_testShader) return;
    m_kernelTest = m_testShader->FindKernel("TestTexWrite");
    m_testRenderTex = std::make_unique<RenderTexture>(TEST_TEXTURE_SIZE, TEST_TEXTURE_SIZE);
    m_testRenderTex->SetWrap(TextureWrap::REPEAT);
    m_testRenderTex->SetFilter(TextureFilter::BILINEAR);
}

void QualityTestAsset::UpdateQualTest() {
    if (m_trailsHolder) {
        // The ring stays about the scene, wherever the scene was put, so that the camera sees what it draws.
        m_trailsHolder->SetPosition(Owner()->Position());
        // One sway takes two seconds: the angle is 3 degrees at 0.5 s, 0 at 1 s and -3 at 1.5 s.
        m_trailsHolder->SetEulerAngles({0, 0, SWAY_DEGREES * std::sin(Math::PI * Time::Now())});
    }
    for (const Ref<FishTrail>& trail : m_trails) {
        if (!trail) continue;
        trail->AddPoint(Owner()->Position(), 1.0f, 100.0f);
        trail->UpdateTrail(1.0f, 0.2f, 1.0f);
    }
}

Sequence QualityTestAsset::TestTextureWrite() {
    // With nothing to run, the result keeps the value it had, which is true at first.
    if (m_kernelTest < 0 || !m_testRenderTex) co_return;
    const Vec2Int group = m_testShader->KernelGroupSize(m_kernelTest);
    // The fallback of 8 also keeps the divisions below from dividing by zero. A group of 8 gives
    // 32 / 8 = 4 groups each way. The division rounds down, so the group size has to divide 32 for
    // the whole texture to be written.
    const int groupX = group.x > 0 ? group.x : 8, groupY = group.y > 0 ? group.y : 8;
    m_testShader->SetInts(m_propertyInkSize, {TEST_TEXTURE_SIZE, TEST_TEXTURE_SIZE});
    m_testShader->SetTexture(m_kernelTest, m_propertyInkTex, m_testRenderTex.get());
    m_testShader->Dispatch(m_kernelTest, TEST_TEXTURE_SIZE / groupX, TEST_TEXTURE_SIZE / groupY, 1);
    co_await Seconds(0.2f);

    const Bitmap read = m_testRenderTex->ReadPixels();
    co_await NextFrame();
    // Sums over the texture, divided by its pixel count below. A fully red one gives 1024 * 255 =
    // 261120 for red, and a mean of 255. The division drops fractions, and the pixel count is
    // checked first so that an empty bitmap never divides by zero.
    long red = 0, green = 0, blue = 0;
    const int pixels = read.Width() * read.Height();
    for (int y = 0; y < read.Height(); ++y) {
        for (int x = 0; x < read.Width(); ++x) {
            const Color pixel = read.Pixel(x, y);
            red += std::lround(pixel.r * 255.0f);
            green += std::lround(pixel.g * 255.0f);
            blue += std::lround(pixel.b * 255.0f);
        }
    }
    // An empty read-back (no context) cannot pass.
    m_texWriteTestResult = pixels > 0 && IsTargetColour(int(red / pixels), int(green / pixels), int(blue / pixels));
    Logging::LogAlways(std::string("Tex Write Test is ") + (m_texWriteTestResult ? "PASS" : "FAIL"));
}

bool QualityTestAsset::IsTargetColour(int meanRed, int meanGreen, int meanBlue) {
    // With the present target, a red mean from 251 to 255 passes, and green and blue means from 0
    // to 4.
    return std::abs(meanRed - TARGET_RED) <= COLOUR_TOLERANCE &&
           std::abs(meanGreen - TARGET_GREEN) <= COLOUR_TOLERANCE &&
           std::abs(meanBlue - TARGET_BLUE) <= COLOUR_TOLERANCE;
}

void QualityTestAsset::OnDestroyed() {
    if (m_testRenderTex) m_testRenderTex->Release();
    m_testRenderTex.reset();
    // The trails are children of the holder, so they are despawned and destroyed before it goes.
    // Clearing each slot leaves no reference to a destroyed trail.
    for (Ref<FishTrail>& trail : m_trails) {
        if (!trail) continue;
        if (trail->IsSpawned()) trail->Despawn();
        Destroy(trail->Owner());
        trail = nullptr;
    }
    if (m_trailsHolder) Destroy(m_trailsHolder);
    m_trailsHolder = nullptr;
}
