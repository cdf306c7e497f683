#pragma once

#include <array>
#include <string>

#include "engine/core/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class Camera;
class Fluid;
class FluidParamsAsset;
class Texture;

/// A scene for timing the water: brushes stir it, and a profiling run times all of it, then the painting, the
/// simulation and the ink alone, and says so on screen.
class TestFluidScene : public Component {
public:
    static constexpr int FRAME_SAMPLES = 40;

    void Describe(Fields& fields) override;

    void StartProfiling();
    /// The mean of the last samples, in whole milliseconds.
    int GetFrameSample() const;
    const std::string& GetProfileText() const { return m_profileText; }
    bool IsSampling() const { return frameTimeIndex >= 0 && frameTimeIndex < FRAME_SAMPLES; }
    Ref<::Fluid> Fluid() const { return m_fluid; }
    void ApplyAction() {}
    void ApplyActionInstant() {}

protected:
    void OnStart() override;
    void Update() override;

private:
    Sequence CoProfile();
    /// Samples the next frames, from the first slot.
    void Sample() { frameTimeIndex = 0; }

    Gradient m_testGradient;
    Ref<::Fluid> m_fluid;
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    Ref<SceneObject> emitters;
    Ref<Texture> texWrite;
    // NOLINTEND(readability-identifier-naming)
    Ref<Camera> m_mainCamera;
    Ref<FluidParamsAsset> m_fluidParams;
    Ref<SceneObject> m_testParticle;
    std::string m_profileText;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    int frameTimeIndex = -1;
    std::array<float, FRAME_SAMPLES> m_frameTimeSample{};
};
