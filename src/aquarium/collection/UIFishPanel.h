#pragma once

#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "ui/screens/UIPanelBase.h"

class Fish;
class Image;
class Label;
class UIButtonPelluna;

/// The fish page of the collection, while the player picks a fish: the card of the tapped fish, a hint line that fades
/// in, and a dot on each empty star of the set's constellation once the camera has settled.
class UIFishPanel : public UIPanelBase {
public:
    static constexpr float DOT_FADE_TIME = 0.1f;

    struct FishSlotDot {
        Ref<Image> m_image;
        Vec2 m_worldPos{0};
        float m_dotAlpha = 1;
        bool m_fading = false;
    };

    void Describe(Fields& fields) override;
    void Init() {}
    void Show() override;
    void SetInfo(Ref<Fish> fish);
    void ShowHint();
    void SetHintColor(Color color);
    void SetFishPanelSetSlot(Vec2 worldPosition);
    void SetFishPanelSlotClear();

    int NumEmptySlots() const { return m_numEmptySlots; }
    const std::vector<FishSlotDot>& Dots() const { return m_emptyFishSlotDots; }

protected:
    void Update() override;

private:
    Ref<Image> m_dotTemplate;
    Ref<Label> m_hintText;
    std::vector<FishSlotDot> m_emptyFishSlotDots;
    float m_appearDelay = 0;
    int m_numEmptySlots = 0;
};

/// The evolve page: three copies of the decoration's card, the card of its next tier, and the shells it costs.
class UIEvolve : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void SetEvolveInfo(OwnedItemPtr item);
    void ToggleButtons(bool state);
    const OwnedItemPtr& Target() const { return m_target; }
    Ref<Label> Cost() const { return m_cost; }

protected:
    void OnStart() override;

private:
    OwnedItemPtr m_target;
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    std::vector<Ref<Image>> currentSprite;
    Ref<Image> upgradedSprite;
    Ref<Label> m_cost;
    Ref<Label> m_consumeAmountText, m_addedAmountText;
    std::vector<Ref<UIButtonPelluna>> buttons;
    // NOLINTEND(readability-identifier-naming)
};
