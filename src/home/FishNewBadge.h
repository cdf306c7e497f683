#pragma once

#include <optional>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Sprite;
class SpriteMask;
class SpriteRenderer;

/// The badge over a home fish with a mission: the mission's icon in a ring that fills with its progress, which every
/// six seconds gives way to the gems the mission pays, and back. A new mission makes it pop up with a flash.
class FishNewBadge : public Component {
public:
    static constexpr float SWAP_CYCLE_TIME = 6.0f;  ///< Scaled seconds between swaps.
    static constexpr Vec3 SCALE{0.64f, 0.64f, 1};   ///< Of the backing, at rest.

    void Describe(Fields& fields) override;

    /// Shows a mission afresh, its group first. `progress` is 0 to 1; `gemRewardAmount` is 1, 2 or 3, or 0 for a
    /// mission that pays no gems, whose badge then keeps to its icon.
    void SetSprite(Ref<Sprite> sprite, float progress, bool showMission, bool doAttract, int gemRewardAmount);
    void DoAttract();
    /// 0 is the highlight, 1 the resting colour.
    void SetColor(float value);
    static void SetAlphaOnGroup(const std::vector<Ref<SpriteRenderer>>& group, float alpha);
    Sequence FadeRoutine(std::vector<Ref<SpriteRenderer>> out, std::vector<Ref<SpriteRenderer>> in);

    bool IsShowingGemAmount() const { return m_showGemAmount; }
    float SwapCycleTimer() const { return m_swapCycleTimer; }

protected:
    void OnDestroyed() override;

private:
    void Update() override;
    /// Under the home's top bar the badge could not be read: while its place above the fish lies there, the badge
    /// hangs below the fish instead.
    void KeepClearOfTopBar();
    void Swap();
    const std::vector<Ref<SpriteRenderer>>* GemGroup() const;
    void StopRoutines();

    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<SpriteMask> m_progress;
    Ref<SpriteRenderer> m_backing;
    Color m_originalColor = Color::WHITE;
    Color m_highlight = Color::WHITE;
    std::vector<Ref<SpriteRenderer>> m_missionObjects;
    std::vector<Ref<SpriteRenderer>> m_singleGemObjects;
    std::vector<Ref<SpriteRenderer>> m_doubleGemObjects;
    std::vector<Ref<SpriteRenderer>> m_tripleGemObjects;
    float m_swapFadeTime = 1;  ///< Seconds of each half of a swap.

    float m_swapCycleTimer = 0;
    bool m_showGemAmount = false;
    int m_gemAmount = 1;
    SequenceHandle m_fade;
    std::vector<Tween> m_fades;
    std::optional<float> m_heightAbove;  ///< The template's local height over the fish.
    bool m_hangingBelow = false;
};
