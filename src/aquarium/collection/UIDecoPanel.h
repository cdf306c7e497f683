#pragma once

#include <array>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/sequence/Sequence.h"
#include "ui/screens/UIPanelBase.h"

class Aquarium;
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;
class Label;
class LayoutElement;
class RectTransform;
class ScrollView;
class UIDecoPanel;
class UIHome;

/// A card of the decoration strip. A stack shows tier 0 on top with its evolved tiers tucked behind it; a tap fans
/// them out above it.
class UIDecoButton : public Component, public PointerHandler, public DragHandler {
public:
    static constexpr float TIER_SPACING_CLOSED = 20;
    static constexpr float TIER_SPACING_OPEN = 4;
    static constexpr float PRESSED_SCALE = 0.95f;

    void Describe(Fields& fields) override;

    void Init(Ref<UIDecoPanel> parent);
    void SetDecoInfo(OwnedItemPtr item, int count, int index);
    void UpdateCardCount();
    void UpdateTiers();
    void ExpandStack(bool open, bool instant);
    void SetTiersInteractive(bool interactive);
    /// A fanned-out tier stands above the strip, over the band's header: it is drawn on its own canvas, beyond the
    /// strip's edges, behind the stack's card (`slot` 0 in front of 1), and takes the pointer for itself.
    void LiftAboveTheStrip(bool lifted, int slot);
    void SetNewBadge(bool show);
    void DoAttract();
    void CancelAttract();
    void OnTapDownScale();
    void OnTapUpScale();
    void ClearTiers() { m_tierButtons = {}; }
    void SetTierButton(int slot, Ref<UIDecoButton> button) { m_tierButtons[static_cast<size_t>(slot)] = button; }

    // A tier button's own pointer events; the top card of a stack passes them to the strip.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent&) const override { return m_isTier; }
    void OnDrag(const PointerEvent& event) override;

    const std::array<Ref<UIDecoButton>, 2>& TierButtons() const { return m_tierButtons; }
    Ref<RectTransform> Rect() const { return m_rect; }
    Ref<GraphicRaycaster> Raycaster() const { return m_raycaster; }
    Ref<::Canvas> OwnCanvas() const { return m_canvas; }
    Ref<Image> DecoImage() const { return m_decoImage; }
    Ref<Label> DecoCount() const { return m_decoCount; }
    int DecoIndex() const { return m_index; }
    Ref<RectTransform> TierHolder() const { return m_tierHolder; }
    const OwnedItemPtr& CurrentItem() const { return currentItem; }
    bool IsOpen() const { return openState; }
    bool IsTier() const { return m_isTier; }
    void SetIsTier(bool tier) { m_isTier = tier; }
    float Width() const;
    /// A quick wobble that draws the eye to this card.
    Sequence Shake();

private:
    int PlacedCount() const;

    Ref<UIDecoPanel> m_parent;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    OwnedItemPtr currentItem;
    int m_index = -1;
    Ref<GraphicRaycaster> m_raycaster;
    Ref<Canvas> m_canvas;
    Ref<CanvasGroup> m_group;
    Ref<Image> m_decoImage;
    Ref<Label> m_decoCount;
    Ref<LayoutElement> m_layout;
    Ref<SceneObject> m_rareBorder;
    Ref<RectTransform> m_rect;
    Ref<RectTransform> m_tierHolder;
    std::array<Ref<UIDecoButton>, 2> m_tierButtons;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    bool openState = false;
    bool m_isTier = false;
    Ref<SceneObject> m_newItemSash;
    SequenceHandle m_attract;
    Vec3 m_restScale{1};
};

/// The decoration page of the collection: the owned decorations of the browsed set as a strip of stacks. A drag up out
/// of the strip takes a copy into the aquarium, a drag sideways scrolls it, a tap shows the card.
class UIDecoPanel : public UIPanelBase, public PointerHandler, public DragHandler {
public:
    enum class DragTrigger { NONE = 0, HORIZONTAL = 1, VERTICAL = 2 };
    static constexpr float ATTRACT_SECONDS = 0.25f;
    static constexpr float ATTRACT_PAUSE_SECONDS = 4.0f;
    static constexpr float PANEL_SCROLL_THRESH = 0.05f;

    void Describe(Fields& fields) override;

    void Init(Ref<UIHome> home);
    void UpdateItems(const std::vector<OwnedItemPtr>* items, Ref<Aquarium> aquarium);
    void ResetScroll();
    void SetInfo(OwnedItemPtr item, bool setHideDelay);
    void CloseAllStacks(bool instant);
    Ref<UIDecoButton> GetDecoButtonByID(const std::string& itemId) const;

    // The strip's pointer events.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // Passed on by a tier button.
    void OnDown(int itemIndex);
    void OnDragFromButton(const PointerEvent& event) { OnDrag(event); }
    void OnUp();
    void OnTapTierCard(int itemIndex);

    const std::vector<Ref<UIDecoButton>>& StackButtons() const { return m_decoButtonsTier0; }
    const std::vector<Ref<RectTransform>>& EvolvePositions() const { return evolvePos; }
    Ref<ScrollView> Scroller() const { return m_scroller; }
    DragTrigger CurrentDragTrigger() const { return m_dragTrigger; }
    const std::vector<int>& ReadyToEvolve() const { return m_readyToEvolve; }
    /// Seconds until the strip next draws the eye to a stack that can evolve.
    void SetAttractTimer(float seconds) { m_attractTimer = seconds; }

protected:
    void Update() override;

private:
    void SetupButtonStack(const std::vector<OwnedItemPtr>& items, int i);
    void SetupTier(const std::vector<OwnedItemPtr>& items, Ref<UIDecoButton> stack, int i, int tier);
    void SetUpButton(const OwnedItemPtr& item, Ref<UIDecoButton> button, int index);
    Ref<UIDecoButton> ButtonAt(int index);
    int GetTileIndex(Vec2 screenPosition) const;
    bool InEdit() const;

    Ref<UIHome> m_parent;
    std::vector<Ref<UIDecoButton>> m_decoButtons;
    std::vector<Ref<UIDecoButton>> m_decoButtonsTier0;
    std::vector<OwnedItemPtr> m_decoItems;
    Ref<Aquarium> m_aquarium;
    Ref<SceneObject> m_buttonTemplate;
    Ref<ScrollView> m_scroller;
    Ref<ScrollView> m_parentScroller;
    Ref<RectTransform> m_buttonHolder;
    // NOLINTNEXTLINE(readability-identifier-naming): named as templates and saves name it
    std::vector<Ref<RectTransform>> evolvePos;
    std::vector<int> m_readyToEvolve;
    int m_currentAttract = 0;
    float m_attractTimer = ATTRACT_SECONDS;
    bool m_dragging = false;
    DragTrigger m_dragTrigger = DragTrigger::NONE;
    int m_decoTierSelectedIndex = -1;
    int m_selectedIndex = -1;
    Vec2 m_downPos{0};
    bool m_scrolling = false;  ///< The strip's scroll view has this drag.
};
