#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class ComputeShader;
class FishTrail;
class FishTrailTemplate;
class FluidParamsAsset;
class ParticleFluidFollow;
class RenderTexture;

/// The scene that the load's tier test plays while it times the water: ten ribbon trails in a ring that sways, and a
/// check that a compute kernel can write a colour texture, which the device's result keeps.
class QualityTestAsset : public Component {
public:
    static constexpr int TARGET_RED = 255;
    static constexpr int TARGET_GREEN = 0;
    static constexpr int TARGET_BLUE = 0;
    static constexpr int NUM_TRAILS = 10;
    static constexpr int TEST_TEXTURE_SIZE = 32;

    QualityTestAsset();
    ~QualityTestAsset() override;
    void Describe(Fields& fields) override;

    /// Writes the target colour with the kernel, reads it back and judges it.
    Sequence TestTextureWrite();
    /// One frame of the ring's sway and its trails.
    void UpdateQualTest();
    /// True until a test says otherwise.
    bool TexWriteTestResult() const { return m_texWriteTestResult; }
    /// The water that the test is timed with; null when the asset names none.
    Ref<FluidParamsAsset> FluidParams() const { return m_fluidParams; }
    const std::array<Ref<FishTrail>, NUM_TRAILS>& Trails() const { return m_trails; }
    /// Whether the channel means of a read-back texture are the target colour, each within 4.
    static bool IsTargetColour(int meanRed, int meanGreen, int meanBlue);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Ref<ParticleFluidFollow> m_particles;
    Ref<FluidParamsAsset> m_fluidParams;
    Ref<FishTrail> m_trailObjectTemplate;
    Ref<FishTrailTemplate> m_trailTemplate;
    std::array<Ref<FishTrail>, NUM_TRAILS> m_trails;
    Ref<SceneObject> m_trailsHolder;
    Ref<ComputeShader> m_testShader;
    // Our kernels bind their values by name.
    std::string m_propertyInkSize = "_InkSize";
    std::string m_propertyInkTex = "_InkTexOut";
    int m_kernelTest = -1;
    std::unique_ptr<RenderTexture> m_testRenderTex;
    bool m_texWriteTestResult = true;
};
