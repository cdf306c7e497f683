#pragma once

#include "aquarium/cards/UICardBase.h"

/// The card of a powerup: its icon, its place among the powerups and how many the player holds. An awarded powerup
/// card flies away to the GO button, where it will be used.
class UIPowerupCard : public UICardBase {
public:
    static constexpr Vec2 AWARD_POS{0, 300};

    void Describe(Fields& fields) override;

    Vec2 GetAwardPos() const override { return AWARD_POS; }
    void SetCardFacing(bool front) override { UICardBase::SetCardFacing(front); }
    void TurnOff() override;
    void ShowCount() override;
    void SetCount(OwnedItemPtr item, int count, bool visible) override;
    void SetInfo(OwnedItemPtr item) override;

    /// Shows the one icon of that powerup; another id leaves the icons as they are.
    void SetupPowerupIcon(const std::string& itemId);

private:
    Ref<Label> m_countNumber;
    Ref<SceneObject> m_countObjects;
    Ref<SceneObject> m_shieldIcon, m_multiplierIcon, m_frenzyIcon, m_magnetIcon;
};
