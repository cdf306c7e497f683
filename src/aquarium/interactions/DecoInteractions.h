#pragma once

#include <vector>

#include "aquarium/interactions/DecoInteractionBase.h"
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

class Material;
class Mesh;
class MeshRenderer;

/// A plant that grows taller as it matures, up to what its slot allows, and sways harder for a while when tapped. Its
/// sway runs whether it is mature or not, and a tap freezes its growth until it is planted again or reloaded. It is
/// drawn as a mesh whose vertex colours tell the wave shader how far up the plant each vertex is and how it sways.
class DecoInteractionGrower : public DecoInteractionBase {
public:
    void Describe(Fields& fields) override;
    void Init(bool forAquarium, Ref<AquariumDecorationBase> deco) override;
    float SetPlaced(Ref<AquariumPlacement> placement, float start) override;
    void PulledOffPlacement() override;
    void LoadState(const AquariumInterationState& state) override;
    bool IsGrower() const override { return true; }
    /// Keeps a preview plant still.
    void PauseMeshWaveMaterial(bool paused) { m_paused = paused; }
    float SpeedFactor() const { return m_speedFactor; }
    float GrowScale() const { return m_growScale; }

protected:
    void UpdateMaturation(float progress) override;
    void UpdateMiscAnim() override;
    bool DoInteraction(Action<> onComplete) override;

private:
    float SetSize(float progress);
    float SetScale(std::optional<float> maturity, float maxHeight);

    void SetSpeedFactor(float value);

    static constexpr const char* SPEED_FACTOR = "_SpeedFactor";
    static constexpr const char* WAVE_TIME = "_WaveTime";

    float m_heightMin = 0.2f, m_heightMax = 1;
    int m_swayScale = 100, m_swaySpeed = 10, m_phaseScale = 64;
    float m_minHeightForSway = 1, m_swayFalloff = 1;
    /// From the shortest to the tallest, each ten units tall: a taller plant bends along more rows.
    std::vector<Ref<Mesh>> m_sizeMeshes;

    Ref<MeshRenderer> m_meshRenderer;
    Ref<Material> m_material;
    bool m_initialized = false, m_paused = false;
    float m_speedFactor = 0, m_waveTime = 0, m_phaseScaleRandom = 64;
    int64_t m_growIntervalMillis = 0, m_lastGrowUpdate = 0;
    int m_sizeMeshIndex = -1;
    std::vector<Vec3> m_verts;
    std::vector<Color32> m_vertCols;
    Tween m_speedTween;
};

/// A pod that swells from nothing as it matures, and when tapped bursts with a pop that throws pickups.
class DecoInteractionPopper : public DecoInteractionBase {
public:
    void Describe(Fields& fields) override;
    bool IsPopper() const override { return true; }

protected:
    float GetScaleByMaturation(float progress) const override { return m_originalScale * progress; }
    bool DoInteraction(Action<> onComplete) override;

private:
    void Pop(bool big);

    std::string m_growSound;
};

/// A shell or bell that jingles from side to side when tapped.
class DecoInteractionShaker : public DecoInteractionBase {
public:
    void Describe(Fields& fields) override;
    void Init(bool forAquarium, Ref<AquariumDecorationBase> deco) override;

protected:
    void UpdateMiscAnim() override;
    bool DoInteraction(Action<> onComplete) override;

    float m_degreesToJingle = 10, m_timeToJingle = 1, m_jingleFreq = 8;
    float m_baseRotation = 0, m_jingleTimer = 0;
};

/// A league trophy: it jingles like a shaker, and chimes on every tap.
class DecoInteractionLeague : public DecoInteractionShaker {};

/// A fountain that squeezes down and squirts a jet when tapped, and fills up again as it matures.
class DecoInteractionSquirter : public DecoInteractionBase {
public:
    void Describe(Fields& fields) override;

protected:
    float GetScaleByMaturation(float progress) const override {
        return m_originalScale * m_squirtedScale + (m_originalScale - m_originalScale * m_squirtedScale) * progress;
    }
    bool DoInteraction(Action<> onComplete) override;

private:
    /// The effect particle, spouting from the nozzle.
    void SpawnJet();

    float m_squirtedScale = 0.5f, m_timeToSquirt = 0.6f;
    std::vector<Ref<SpriteRenderer>> m_backSprites;
};

/// A feeder that throws a few food pellets for the fish; being a grower kind, it answers taps while maturing too.
class DecoInteractionFeeder : public DecoInteractionBase {
public:
    void Describe(Fields& fields) override;
    bool IsGrower() const override { return true; }

protected:
    bool DoInteraction(Action<> onComplete) override;

private:
    /// Two or three pellets, tossed up for the fish.
    void ThrowFood();

    Ref<SceneObject> m_food;
};
