#pragma once

#include <string>

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/scene/Component.h"

class FluidInkBrush;
class FluidVelocityBrush;
class SpriteRenderer;
class WorldLabel;

/// One pearl inside the prize clam: three are picked from, and a single "present" pearl holds a special prize. Each
/// shows a currency reward behind a front that turns see-through when the reward is revealed. While it moves it stirs
/// the water with its own ink and velocity brushes, so pearls leave swirls of colour.
class ClamPearl : public Component, public IAquariumTappable {
public:
    /// The scale that every opening starts from.
    static constexpr Vec3 ORIGINAL_SCALE{0.8f, 0.8f, 1};
    /// The front's opacity while the reward shows through.
    static constexpr float REVEALED_ALPHA = 0.4f;

    void Describe(Fields& fields) override;

    /// Once, by the clam: remembers where the pearl rests, and hides it.
    void Init();
    /// Ready for an opening in slot `index`, back at its resting place and size, brushes on, and shown.
    void InitOpenSequence(int index);
    void SendToBack();
    void BringToFront();
    void Hide() { Owner()->SetActive(false); }
    /// The amount in black and the currency's icon; a code without an icon shows the amount alone.
    void SetReward(const std::string& identifier, int amount);
    void RevealReward(float seconds);
    void ConcealReward(float seconds);
    void SetSelected();
    void OpenAsSelected();
    void RemoveNonSelected();
    void OpenAsNonSelected();

    bool Selected() const { return m_selected; }
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    Vec2 OriginalPos() const { return m_originalPos; }
    Ref<FluidInkBrush> Ink() const { return m_ink; }
    Ref<FluidVelocityBrush> Velocity() const { return m_velocity; }
    Ref<SpriteRenderer> FrontSprite() const { return m_frontSprite; }
    const std::string& RewardText() const;

protected:
    void Update() override;

private:
    /// The pearl's group when it has one, so that the reward behind the front moves with it; else the front.
    void SetSortingLayer(std::string_view layer);

    Ref<FluidInkBrush> m_ink;
    Ref<FluidVelocityBrush> m_velocity;
    Ref<SpriteRenderer> m_frontSprite;
    Ref<SpriteRenderer> m_rewardImage;
    Ref<WorldLabel> m_rewardAmount;
    Vec3 m_prevPos{0};
    int m_index = 0;
    bool m_initialized = false;
    Vec2 m_originalPos{0};
    bool m_selected = false;
    std::string m_rewardText;
};
